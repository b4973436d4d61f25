// SPDX-License-Identifier: MIT
// The game's files on a web page, kept in the page's memory: what the C
// library's file calls reach, in place of emscripten's whole file system
// (linked with --js-library; the page is mostly bytes on a phone's network).
// The game opens a file to read it from its start or to write it anew,
// reads, writes, rewinds, asks whether a path is a plain file, and removes
// one: that is all there is, and every other path is missing. The page puts
// a recording to replay here and takes a saved one from here (Module.files).
mergeInto(LibraryManager.library, {
  $MemoryFiles__postset: 'Module["files"] = MemoryFiles;',
  $MemoryFiles: {
    byPath: {},  // path: { bytes, size }; `bytes` has room to grow past `size`
    streams: [],  // fd: { file, position }; 0 to 2 are the standard streams

    writeFile: function(path, bytes) {
      MemoryFiles.byPath[path] = { bytes: bytes, size: bytes.length };
    },

    readFile: function(path) {
      var file = MemoryFiles.byPath[path];
      return file.bytes.subarray(0, file.size);
    },

    // Room for `end` bytes: doubled while small, then an eighth more each
    // time, as a recording grows a line at a time for hours.
    reserve: function(file, end) {
      var room = file.bytes.length;
      if (end <= room)
        return;
      var grown = new Uint8Array(Math.max(end, 256, room < 1048576 ? room * 2 : room + (room >>> 3)));
      grown.set(file.bytes.subarray(0, file.size));
      file.bytes = grown;
    },

    statTo: function(buf, mode, size) {
      HEAPU8.fill(0, buf, buf + {{{ C_STRUCTS.stat.__size__ }}});
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'mode', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_size, 'size', 'i64') }}};
      return 0;
    },

    statPath: function(path, buf) {
      path = UTF8ToString(path);
      var file = MemoryFiles.byPath[path];
      if (file)
        return MemoryFiles.statTo(buf, {{{ cDefine('S_IFREG') }}} | 420, file.size);
      if (path === '/' || path === '/tmp')
        return MemoryFiles.statTo(buf, {{{ cDefine('S_IFDIR') }}} | 493, 0);
      return -{{{ cDefine('ENOENT') }}};
    },
  },

  __syscall_open__deps: ['$MemoryFiles'],
  __syscall_open: function(path, flags, varargs) {
    path = UTF8ToString(path);
    var file = MemoryFiles.byPath[path];
    if ((flags & {{{ cDefine('O_ACCMODE') }}}) !== {{{ cDefine('O_RDONLY') }}}) {
      if (!file && !(flags & {{{ cDefine('O_CREAT') }}}))
        return -{{{ cDefine('ENOENT') }}};
      if (!file || (flags & {{{ cDefine('O_TRUNC') }}}))
        file = MemoryFiles.byPath[path] = { bytes: new Uint8Array(0), size: 0 };
    } else if (!file) {
      return -{{{ cDefine('ENOENT') }}};
    }
    var fd = 3;
    while (MemoryFiles.streams[fd])
      ++fd;
    MemoryFiles.streams[fd] = { file: file, position: 0 };
    return fd;
  },

  __syscall_unlink__deps: ['$MemoryFiles'],
  __syscall_unlink: function(path) {
    path = UTF8ToString(path);
    if (!MemoryFiles.byPath[path])
      return -{{{ cDefine('ENOENT') }}};
    delete MemoryFiles.byPath[path];
    return 0;
  },

  __syscall_rmdir: function(path) {
    return -{{{ cDefine('ENOTDIR') }}};
  },

  __syscall_fcntl64: function(fd, cmd, varargs) {
    return 0;
  },

  // No stream is a terminal.
  __syscall_ioctl: function(fd, op, varargs) {
    return -{{{ cDefine('ENOTTY') }}};
  },

  __syscall_stat64__deps: ['$MemoryFiles'],
  __syscall_stat64: function(path, buf) {
    return MemoryFiles.statPath(path, buf);
  },

  __syscall_lstat64__deps: ['$MemoryFiles'],
  __syscall_lstat64: function(path, buf) {
    return MemoryFiles.statPath(path, buf);
  },

  __syscall_fstatat64__deps: ['$MemoryFiles'],
  __syscall_fstatat64: function(dirfd, path, buf, flags) {
    return MemoryFiles.statPath(path, buf);
  },

  __syscall_fstat64__deps: ['$MemoryFiles'],
  __syscall_fstat64: function(fd, buf) {
    var stream = MemoryFiles.streams[fd];
    if (stream)
      return MemoryFiles.statTo(buf, {{{ cDefine('S_IFREG') }}} | 420, stream.file.size);
    if (fd >= 0 && fd <= 2)
      return MemoryFiles.statTo(buf, {{{ cDefine('S_IFCHR') }}} | 438, 0);
    return -{{{ cDefine('EBADF') }}};
  },

  fd_close__deps: ['$MemoryFiles'],
  fd_close: function(fd) {
    delete MemoryFiles.streams[fd];
    return 0;
  },

  fd_read__deps: ['$MemoryFiles'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    var stream = MemoryFiles.streams[fd];
    if (!stream)
      return {{{ cDefine('EBADF') }}};
    var num = 0;
    for (var i = 0; i < iovcnt; i++, iov += {{{ C_STRUCTS.iovec.__size__ }}}) {
      var ptr = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_base, 'i32') }}};
      var len = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_len, 'i32') }}};
      var got = Math.max(0, Math.min(len, stream.file.size - stream.position));
      HEAPU8.set(stream.file.bytes.subarray(stream.position, stream.position + got), ptr);
      stream.position += got;
      num += got;
      if (got < len)
        break;
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },

  // The standard streams go to the console, a write a line.
  fd_write__deps: ['$MemoryFiles'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    var stream = MemoryFiles.streams[fd];
    if (!stream && (fd < 1 || fd > 2))
      return {{{ cDefine('EBADF') }}};
    var num = 0;
    for (var i = 0; i < iovcnt; i++, iov += {{{ C_STRUCTS.iovec.__size__ }}}) {
      var ptr = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_base, 'i32') }}};
      var len = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_len, 'i32') }}};
      if (!stream) {
        if (len)
          (fd === 1 ? out : err)(UTF8ArrayToString(HEAPU8, ptr, len));
      } else {
        var file = stream.file, end = stream.position + len;
        MemoryFiles.reserve(file, end);
        file.bytes.set(HEAPU8.subarray(ptr, ptr + len), stream.position);
        stream.position = end;
        file.size = Math.max(file.size, end);
      }
      num += len;
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },

  fd_seek__deps: ['$MemoryFiles'],
  fd_seek: function(fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    var stream = MemoryFiles.streams[fd];
    if (!stream)
      return {{{ cDefine('EBADF') }}};
    var offset = offset_high * 0x100000000 + (offset_low >>> 0);
    var base = whence === {{{ cDefine('SEEK_CUR') }}} ? stream.position
      : whence === {{{ cDefine('SEEK_END') }}} ? stream.file.size : 0;
    if (base + offset < 0)
      return {{{ cDefine('EINVAL') }}};
    stream.position = base + offset;
    {{{ makeSetValue('newOffset', '0', 'stream.position', 'i64') }}};
    return 0;
  },
});
