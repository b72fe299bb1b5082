// A program whose relative relocations are packed (DT_RELR) must say it needs
// glibc's GLIBC_ABI_DT_RELR version, or the loader refuses to start it. lld 14
// packs but does not add the need; this weak reference to the version's
// marker symbol does.
__asm__(".symver pellory_dt_relr_need, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR");
extern "C" char pellory_dt_relr_need __attribute__((weak));
[[gnu::used]] static void* const pelloryDtRelrNeed = &pellory_dt_relr_need;
