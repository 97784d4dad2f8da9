// Placeholder: the standard font object is being written.
