// Placeholder: the file tests and the occurrence count are being written.
