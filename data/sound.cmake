# The completion sound, sound/sound.wav, is synthesised at build time by
# make_sound.py and installed beside the programs.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(quillon_sound "${QUILLON_APPDIR}/sound/sound.wav")
add_custom_command(OUTPUT "${quillon_sound}"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_SOURCE_DIR}/make_sound.py" "${quillon_sound}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/make_sound.py"
  COMMENT "Synthesising the completion sound")
add_custom_target(completion_sound ALL DEPENDS "${quillon_sound}")
install(FILES "${quillon_sound}" DESTINATION sound)
