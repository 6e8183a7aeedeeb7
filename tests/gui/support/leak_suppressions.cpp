// Fontconfig keeps its configuration and font caches for the life of the process and frees
// some of them in ways LeakSanitizer cannot follow (pango fills them on a worker thread).
// Those allocations are not ours; the sanitizer build would otherwise fail on them.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
