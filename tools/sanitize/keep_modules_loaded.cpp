// Linked into the programs of the sanitizer build only. Shared modules that are opened at run
// time (the graphics driver, audio decoders) are never unloaded, so the leak report at exit can
// still name the module an allocation came from, and tools/lsan.supp can match third-party ones.
// An unloaded module's leaks show as "<unknown module>" and could not be told from ours.
extern "C" int dlclose(void* handle) {
    (void)handle;
    return 0;
}
