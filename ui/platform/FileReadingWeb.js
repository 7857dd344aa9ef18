// The page's working folder (FileReadingWeb.cpp): the archive the page
// fetched beside the program and handed to it as Module.zunkFolder, an
// ArrayBuffer. The program takes it once; the page keeps no copy after.
"use strict";

var LibraryZunkFolder = {
  page_folder_size: function () {
    var folder = Module["zunkFolder"];
    return folder ? folder.byteLength : 0;
  },

  page_folder_copy: function (into) {
    var folder = Module["zunkFolder"];
    if (folder)
      HEAPU8.set(new Uint8Array(folder), into);
    Module["zunkFolder"] = null;
  },
};

mergeInto(LibraryManager.library, LibraryZunkFolder);
