// Clean.
