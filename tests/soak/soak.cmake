# The long soak: not part of the default run (scripts/test excludes the label), run by scripts/soak.
add_test(NAME soak COMMAND velquora_tests --gtest_filter=Soak.DISABLED_Long --gtest_also_run_disabled_tests)
set_tests_properties(soak PROPERTIES LABELS soak TIMEOUT 14400
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
