/* The shared library is assembled from the engine's static libraries;
   this translation unit only gives the target a source of its own. */
typedef int korva_library_entry_unused;
