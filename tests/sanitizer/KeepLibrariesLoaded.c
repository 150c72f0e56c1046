/* Preloaded into every program of the sanitizer run. Mesa unloads its driver when GLFW terminates,
   without freeing what the driver's own globals still hold; at exit the leak checker then finds
   those blocks referenced by nothing and allocated by an unknown module. With dlclose doing nothing
   the driver stays mapped, its globals still reach its blocks, and a leak in our code still shows. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
