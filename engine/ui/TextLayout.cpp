/*
 * Turns styled runs into positioned pieces in three passes: the runs are split into words, spaces
 * and newlines, these tokens are measured and gathered into lines, and the lines are written out
 * as pieces. Size and fit are taken from the full set of lines, and only then is the set cut to
 * what the box shows. Tokens point back at their runs for style, so the runs must stay in place
 * until Lay returns.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontMetrics.h"

namespace {
enum class TokenKind { Word, Space, Newline };

struct Token {
  TokenKind kind;
  std::string text;
  const RichRun* run;
  float width = 0;
};

struct Line {
  std::vector<Token> tokens;
  float width = 0;  // without trailing spaces
  float height = 0;
};

float sizeOf(const RichRun& run, const TextLayoutSettings& s) {
  return run.size.value_or(s.fontSize);
}

// Words, spaces and line breaks; every wide character is a word of its own so lines can
// break between them.
void tokenize(const RichRun& run, std::vector<Token>& out) {
  const std::string& t = run.text;
  // Starts false for each run, so a word whose style changes midway becomes two tokens, each with
  // its own run's style.
  bool growing = false;  // the last token is a word of this run that the next letter joins
  for (size_t i = 0; i < t.size();) {
    const size_t start = i;
    const char32_t c = nextCodePoint(t, i);
    const TokenKind kind =
        c == U'\n' ? TokenKind::Newline : (c == U' ' ? TokenKind::Space : TokenKind::Word);
    const bool letter = kind == TokenKind::Word && !isWideCodePoint(c);
    if (letter && growing)
      out.back().text.append(t, start, i - start);
    else
      out.push_back({kind, t.substr(start, i - start), &run});
    growing = letter;
  }
}

float trimmedWidth(const std::vector<Token>& tokens) {
  size_t end = tokens.size();
  while (end > 0 && tokens[end - 1].kind == TokenKind::Space) --end;
  float w = 0;
  for (size_t i = 0; i < end; ++i) w += tokens[i].width;
  return w;
}

std::vector<Line> breakLines(std::vector<Token>& tokens, const TextLayoutSettings& s) {
  const FontMetrics& fm = FontMetrics::current();
  std::vector<Line> lines(1);
  for (Token& tok : tokens) {
    const float size = sizeOf(*tok.run, s);
    Line* line = &lines.back();
    if (tok.kind == TokenKind::Newline) {
      // A blank line has no other token to give it a height, so the newline's own font size
      // counts.
      line->height = std::max(line->height, fm.lineHeight(size, s.lang));
      lines.emplace_back();
      continue;
    }
    tok.width = fm.width(tok.text, size, s.lang, tok.run->bold);
    const bool overflows = trimmedWidth(line->tokens) + tok.width > s.box.x + 0.01f;
    // A word wider than the box stays on an empty line and sticks out; breaking before it would
    // only add a blank line.
    if (s.wrap && tok.kind == TokenKind::Word && overflows && !line->tokens.empty()) {
      while (!line->tokens.empty() && line->tokens.back().kind == TokenKind::Space)
        line->tokens.pop_back();
      lines.emplace_back();
      // Adding a line may move the vector's storage, so the pointer is fetched again.
      line = &lines.back();
    }
    if (tok.kind == TokenKind::Space && line->tokens.empty() && lines.size() > 1 &&
        !lines[lines.size() - 2].tokens.empty())
      continue;  // a wrapped line does not start with the space it broke at
    line->tokens.push_back(tok);
    line->height = std::max(line->height, fm.lineHeight(size, s.lang));
  }
  for (Line& line : lines) {
    line.width = trimmedWidth(line.tokens);
    // This covers a line without tokens or newline, such as the one after a final newline or the
    // single line of an empty text.
    if (line.height == 0) line.height = fm.lineHeight(s.fontSize, s.lang);
    line.height *= s.lineSpacing;
  }
  return lines;
}

// Both helpers rely on TextAnchor counting row by row with three columns: value 5 is column 2,
// giving 1.0 here, and row 1, giving 0.5 in alignY.
float alignX(TextAnchor a) {
  const int col = static_cast<int>(a) % 3;
  return col * 0.5f;
}
float alignY(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return row * 0.5f;
}

void placeLine(const Line& line, float y, const TextLayoutSettings& s, TextLayoutResult& out) {
  // The free width is shared out by the alignment: a line of 60 in a box of 100 starts at 20 when
  // centred.
  float x = (s.box.x - line.width) * alignX(s.alignment);
  for (const Token& tok : line.tokens) {
    const RichRun& run = *tok.run;
    // A tagged colour keeps its own red, green and blue, but its alpha is multiplied by the
    // label's, so fading the label fades tagged parts too.
    const Color c = run.color
                        ? Color{run.color->r, run.color->g, run.color->b, run.color->a * s.color.a}
                        : s.color;
    const float size = sizeOf(run, s);
    TextPiece* last = out.pieces.empty() ? nullptr : &out.pieces.back();
    // Neighbouring tokens of one style join into one piece. Comparing y exactly works because the
    // tokens of a line are all given the same value.
    if (last && last->y == y && last->color == c && last->fontSize == size &&
        last->bold == run.bold && last->italic == run.italic) {
      last->text += tok.text;
      last->width += tok.width;
    } else {
      out.pieces.push_back({tok.text, x, y, tok.width, line.height, size, c, run.bold, run.italic});
    }
    x += tok.width;
  }
}
}  // namespace

TextLayoutResult TextLayout::Lay(const std::vector<RichRun>& runs, const TextLayoutSettings& s) {
  std::vector<Token> tokens;
  for (const RichRun& run : runs) tokenize(run, tokens);
  const std::vector<Line> lines = breakLines(tokens, s);

  TextLayoutResult out;
  for (const Line& line : lines) {
    out.size.x = std::max(out.size.x, line.width);
    out.size.y += line.height;
  }
  // Judged before any line is dropped, so a truncated text still reports that it did not fit; the
  // 0.01 absorbs float rounding.
  out.fits = out.size.x <= s.box.x + 0.01f && out.size.y <= s.box.y + 0.01f;

  float shown = 0;
  size_t count = 0;
  for (const Line& line : lines) {
    // The first line always shows: a face whose lines are taller than the box (the CJK ones
    // in many labels) would otherwise leave the label blank.
    if (s.truncate && count > 0 && shown + line.height > s.box.y + 0.01f) break;
    shown += line.height;
    ++count;
  }
  // Only the shown lines are aligned. A lone line of 30 in a box of 20, centred, starts at -5 and
  // spills evenly above and below.
  float y = (s.box.y - shown) * alignY(s.alignment);
  for (size_t i = 0; i < count; ++i) {
    placeLine(lines[i], y, s, out);
    y += lines[i].height;
  }
  return out;
}
