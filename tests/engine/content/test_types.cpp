// The type records of the content tests' own types (test_types.h).
#include "test_types.h"

#include "engine/core/type_record.h"

KF_TYPE(content_test::TestPalette)
KF_TYPE(content_test::TestSettings)
KF_TYPE(content_test::Marker)
KF_TYPE(content_test::Spinner)
KF_TYPE(content_test::Probe)
KF_TYPE(content_test::Blank)
KF_RECORD_TYPE(content_test::Stats)
