# Links the start-up floor against exactly the libraries the game's binary names as needed,
# so it follows the game when that links less. Run with -DCXX, -DOBJDUMP, -DGAME, -DSOURCE, -DOUTPUT.
execute_process(COMMAND ${OBJDUMP} -p ${GAME} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
set(libraries)
foreach(line IN LISTS needed)
  string(REGEX REPLACE "NEEDED +" "" soname "${line}")
  list(APPEND libraries "-l:${soname}")
endforeach()
execute_process(COMMAND ${CXX} -O2 -o ${OUTPUT} ${SOURCE} -Wl,--no-as-needed ${libraries} COMMAND_ERROR_IS_FATAL ANY)
