/* Preloaded into the sanitizer build's tests: libraries stay mapped until exit, so LeakSanitizer still
   sees the memory their globals hold and can name them (Mesa's driver is unloaded by SDL's video
   shutdown, which otherwise turns its start-up allocations into leaks from an unknown module). */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
