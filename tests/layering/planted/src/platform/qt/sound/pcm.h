// A backend header in a folder below the backend.
