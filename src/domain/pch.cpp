// The translation unit that builds the domain's precompiled header.
