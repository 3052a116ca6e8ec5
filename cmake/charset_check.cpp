// Compiled at configure time with the program's character-set flags: the
// build goes on only if the texts come out as the bytes the console expects.
#if defined(NIANLI_EXPECT_UTF8)
static_assert(sizeof("■年") == 7 && "■年"[0] == '\xE2' && "■年"[1] == '\x96' && "■年"[2] == '\xA0' &&
                  "■年"[3] == '\xE5' && "■年"[4] == '\xB9' && "■年"[5] == '\xB4',
              "texts are not UTF-8");
#else
static_assert(sizeof("■年") == 5 && "■年"[0] == '\xA1' && "■年"[1] == '\xF6' && "■年"[2] == '\xC4' &&
                  "■年"[3] == '\xEA',
              "texts are not GBK");
#endif
int main() {}
