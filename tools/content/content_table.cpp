// Gathering the content of every module into one table.
#include "content_table.h"

namespace hm::content {

ContentTable AllContent() {
  ContentTable table;
  AddSharedContent(table);
  AddScene0Content(table);
  AddScene1Content(table);
  AddScene4Content(table);
  AddScene2Content(table);
  AddScene7Content(table);
  AddScene8Content(table);
  AddSceneAContent(table);
  AddScene9Content(table);
  AddSceneBContent(table);
  return table;
}

}  // namespace hm::content
