// The rules compiled into a backend.
