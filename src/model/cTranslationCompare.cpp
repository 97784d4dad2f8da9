// Placeholder: the language file store is being written.
