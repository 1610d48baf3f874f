# Build settings: every value the game reads from the build lives here, once.
# They reach the code through the generated header <mv_build_settings.h>.
set(MV_APP_VERSION "1.0" CACHE STRING "App version, compared as a decimal number with the config's minimum client version")
set(MV_PACKAGE_ID "com.mergeverse.game" CACHE STRING "Package id")
# The game's store page is this followed by the package id (a phone build: its store's own link scheme).
set(MV_STORE_PAGE_PREFIX "http://127.0.0.1:8080/store?id=" CACHE STRING "Store page link, before the package id")
set(MV_DEVELOPER_BUILD "AUTO" CACHE STRING "Developer build: ON, OFF or AUTO (ON for Debug builds)")
# The 32-character secret that, with the file id's name, makes a save file's passphrase.
# Changing it makes existing save files unreadable (the settings copy still loads).
set(MV_SAVE_SECRET "q7Vx2mKc9TzR4bWn8LpE3hYs6JdA1fGu" CACHE STRING "Save file passphrase secret (32 letters and digits)")
set(MV_ATTRIBUTION_APP_TOKEN "mv7k2q9x4c1z" CACHE STRING "Attribution SDK app token")
set(MV_ANALYTICS_API_KEY "3f9a6c1e8b2d4f70a5c9e1b3d7f2a8c4" CACHE STRING "Product analytics API key")
set(MV_ADS_SDK_KEY "mvAdsKey_4tQ9zX2cV7bN1mL8kJ3hG6fD5sA0pO9iU8yT7rE6wQ5eR4tY3uI2oP1aS0dF9gH8jK7lZ6xC5vB4n" CACHE STRING "Ad mediation SDK key")

string(LENGTH "${MV_SAVE_SECRET}" _secret_len)
if(NOT _secret_len EQUAL 32)
  message(FATAL_ERROR "MV_SAVE_SECRET must be exactly 32 characters")
endif()

if(MV_DEVELOPER_BUILD STREQUAL "AUTO")
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(_mv_dev 1)
  else()
    set(_mv_dev 0)
  endif()
elseif(MV_DEVELOPER_BUILD)
  set(_mv_dev 1)
else()
  set(_mv_dev 0)
endif()
set(MV_DEVELOPER_BUILD_VALUE ${_mv_dev})

configure_file(${CMAKE_CURRENT_LIST_DIR}/mv_build_settings.h.in ${CMAKE_BINARY_DIR}/generated/mv_build_settings.h @ONLY)
add_library(mv_build_settings INTERFACE)
target_include_directories(mv_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
