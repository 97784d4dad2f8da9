// Placeholder: the command-line checker is being written.
