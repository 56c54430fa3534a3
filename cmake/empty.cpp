// Lets a layer with no sources of its own yet still form a library.
