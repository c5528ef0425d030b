# Writes the site's service worker with the build's own name for its cache: a hash of every file it
# keeps, so that any change to the build makes the browsers take the new one as a whole.
#   cmake -DSITE=... -DTEMPLATE=... -P service_worker.cmake
set(files index.html page.js doubloon-bay.js doubloon-bay.wasm doubloon-bay.data picture-worker.js picture-worker.wasm
  sounds.js sounds.data manifest.webmanifest
  icon.svg icon-192.png icon-512.png docs/artwork.html)
set(all "")
foreach(name ${files})
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND all "${hash}")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 BAY_WEB_BUILD_ID)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
