// The one source of the targets that build the project's precompiled headers.
