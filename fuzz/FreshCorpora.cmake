# Empties the folders the fuzz tests grow their corpora in, one per target
# (NAMES) under CORPORA, so each test run starts from the seeds alone.
file(REMOVE_RECURSE ${CORPORA})
foreach(name IN LISTS NAMES)
  file(MAKE_DIRECTORY ${CORPORA}/${name})
endforeach()
