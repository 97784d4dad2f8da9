// Placeholder: the printer object on QPrinter is being written.
