# The long soak: not part of the default run (scripts/test excludes the label), run by scripts/soak.
add_test(NAME soak COMMAND velquora_tests --gtest_filter=Soak.DISABLED_Long --gtest_also_run_disabled_tests)
set_tests_properties(soak PROPERTIES LABELS soak TIMEOUT 14400
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
# The kill tests with twenty times their rounds: thousands of kills mid-commit.
add_test(NAME kill_soak COMMAND velquora_tests "--gtest_filter=IniFileStorage.a_kill_*")
set_tests_properties(kill_soak PROPERTIES LABELS soak TIMEOUT 3600 ENVIRONMENT "VELQUORA_KILL_SCALE=20")
