// Bakes the game's lettering into XPM files once, so that the program never
// depends on the fonts installed where it runs. Run it only to re-letter:
//   cmake --build build --target bake-lettering
// It writes into ui/pictures/art/; the files it writes are committed, and the
// build reads only those.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr const char* kRoundFace = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
constexpr const char* kGothicFace = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

// A picture as palette indices; index 0 is always transparent.
struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<int> cells;
  int& at(int x, int y) { return cells[y * width + x]; }
  int at(int x, int y) const { return cells[y * width + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Indexed Blank(int w, int h) { return Indexed{w, h, std::vector<int>(w * h, 0)}; }

QString Family(const char* path) {
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
  if (id < 0) {
    std::fprintf(stderr, "cannot load %s\n", path);
    std::exit(1);
  }
  return QFontDatabase::applicationFontFamilies(id).value(0);
}

// One glyph run as ink (1) on nothing (0). Antialiased coverage cut at half
// gives smoother large shapes; small sizes keep the face's own hinted pixels.
Indexed Ink(const QString& family, int pixels, const QString& text, bool smooth) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  const int w = pixels * (text.size() + 1), h = pixels * 2;
  QImage canvas(w, h, QImage::Format_Grayscale8);
  canvas.fill(0);
  {
    QPainter p(&canvas);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixels / 2, pixels * 3 / 2, text);
  }
  Indexed ink = Blank(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ink.at(x, y) = canvas.pixelColor(x, y).red() >= 128 ? 1 : 0;
  return ink;
}

Indexed Crop(const Indexed& in, int margin) {
  int x0 = in.width, y0 = in.height, x1 = -1, y1 = -1;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.at(x, y)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  Indexed out = Blank(x1 - x0 + 1 + 2 * margin, y1 - y0 + 1 + 2 * margin);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.at(x - x0 + margin, y - y0 + margin) = in.at(x, y);
  return out;
}

// Grows the ink by a round pen of the given radius.
Indexed Thicken(const Indexed& in, double radius) {
  const int r = static_cast<int>(radius);
  Indexed out = Blank(in.width, in.height);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      if (!in.at(x, y)) continue;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (dx * dx + dy * dy <= radius * radius && in.inside(x + dx, y + dy))
            out.at(x + dx, y + dy) = 1;
    }
  return out;
}

// Puts an outline of index `line` around every non-zero cell (8 neighbours).
Indexed Outline(const Indexed& in, int line) {
  Indexed out = in;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      if (in.at(x, y)) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (in.inside(x + dx, y + dy) && in.at(x + dx, y + dy)) out.at(x, y) = line;
    }
  return out;
}

// A handakuten ring with a clear gap around it, stamped over the ink.
void StampRing(Indexed& ink, int cx, int cy, double outer, double inner, double gap) {
  const int reach = static_cast<int>(outer + gap) + 1;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = cx + dx, y = cy + dy;
      if (!ink.inside(x, y)) continue;
      const double d2 = dx * dx + dy * dy;
      if (d2 <= (outer + gap) * (outer + gap)) ink.at(x, y) = 0;
      if (d2 <= outer * outer && d2 > inner * inner) ink.at(x, y) = 1;
    }
}

Indexed Recolour(Indexed in, int from, int to) {
  for (int& c : in.cells)
    if (c == from) c = to;
  return in;
}

Indexed Rotated(const Indexed& in) {  // a quarter turn clockwise
  Indexed out = Blank(in.height, in.width);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) out.at(in.height - 1 - y, x) = in.at(x, y);
  return out;
}

void Paste(Indexed& into, const Indexed& piece, int left, int top) {
  for (int y = 0; y < piece.height; ++y)
    for (int x = 0; x < piece.width; ++x)
      if (piece.at(x, y) && into.inside(left + x, top + y)) into.at(left + x, top + y) = piece.at(x, y);
}

// Writes the picture as XPM; palette[i] is the colour of index i (i > 0).
void WriteXpm(const QString& path, const char* name, const Indexed& pic,
              const std::vector<QColor>& palette) {
  static const char kKeys[] = ".#+@%&*=-;";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  QTextStream out(&file);
  out << "/* XPM */\n/* Baked by ui/pictures/bake/bake_lettering.cpp; edit by re-baking. */\n";
  out << "static const char *const " << name << "[] = {\n";
  out << '"' << pic.width << ' ' << pic.height << ' ' << palette.size() << " 1\",\n";
  out << "\". c None\",\n";
  for (size_t i = 1; i < palette.size(); ++i)
    out << '"' << kKeys[i] << " c " << palette[i].name(QColor::HexRgb).toUpper() << "\",\n";
  for (int y = 0; y < pic.height; ++y) {
    out << '"';
    for (int x = 0; x < pic.width; ++x) out << kKeys[pic.at(x, y)];
    out << '"' << (y + 1 < pic.height ? ",\n" : "\n");
  }
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QString round = Family(kRoundFace), gothic = Family(kGothicFace);

  // The game's name: one chunky rounded mask per kana; the title picture
  // extrudes and colours them.
  const char* const names[] = {"name_po", "name_ko", "name_ri", "name_n"};
  // The ring of ぽ would fill in when thickened, so ほ is thickened and the
  // ring stamped on open.
  const QString kana = QString::fromUtf8("ほこりん");
  for (int i = 0; i < 4; ++i) {
    Indexed ink = Crop(Thicken(Ink(round, 58, kana.mid(i, 1), true), 3.2), 0);
    if (i == 0) {
      Indexed wide = Blank(ink.width + 12, ink.height + 8);
      Paste(wide, ink, 0, 8);
      StampRing(wide, wide.width - 10, 9, 8.5, 3.6, 2.0);
      ink = Crop(wide, 0);
    }
    const Indexed& mask = ink;
    WriteXpm(dir + "/" + names[i] + ".xpm", (QString(names[i]) + "_xpm").toUtf8().constData(), mask,
             {QColor(), QColor(255, 255, 255)});
  }

  // The line under the name; the button's word in purple, the rest in blue.
  // The face is monospaced, so every character takes exactly 12 pixels.
  {
    const QString line = QString::fromUtf8("下のすたーとボタンを押して欲しいっす");
    const int cell = 12;
    Indexed pic = Blank(cell * line.size() + 4, cell + 8);
    for (int i = 0; i < line.size(); ++i) {
      const int ink = (i >= 2 && i <= 5) ? 2 : 1;
      Paste(pic, Recolour(Ink(gothic, cell, line.mid(i, 1), false), 1, ink), cell * i - cell / 2 + 2, -cell / 2 + 2);
    }
    WriteXpm(dir + "/title_line.xpm", "title_line_xpm", Crop(pic, 0),
             {QColor(), QColor(0, 0, 255), QColor(128, 0, 128)});
  }

  // すたーと from top to bottom for the start button, yellow edged in dark red;
  // written downwards, the long vowel mark stands upright.
  {
    const QString word = QString::fromUtf8("すたーと");
    std::vector<Indexed> glyphs;
    for (int i = 0; i < word.size(); ++i) {
      Indexed g = Crop(Thicken(Ink(round, 14, word.mid(i, 1), true), 0.7), 0);
      glyphs.push_back(word[i] == QChar(0x30FC) ? Rotated(g) : g);
    }
    int width = 0, height = 0;
    for (const Indexed& g : glyphs) width = std::max(width, g.width), height += g.height + 3;
    Indexed pic = Blank(width + 2, height);
    int top = 1;
    for (const Indexed& g : glyphs) {
      Paste(pic, g, 1 + (width - g.width) / 2, top);
      top += g.height + 3;
    }
    WriteXpm(dir + "/start_word.xpm", "start_word_xpm", Outline(Crop(pic, 1), 2),
             {QColor(), QColor(255, 255, 0), QColor(127, 0, 0)});
  }

  // The window icon at the larger sizes the desktop asks for: 押 in ink,
  // leaving room for the edge the program puts round it. The 32-pixel icon
  // is drawn by hand.
  for (const int size : {48, 64, 128, 256}) {
    const int edge = std::max(1, size / 64);
    Indexed glyph = Crop(Thicken(Ink(gothic, size * 15 / 16, QString::fromUtf8("押"), true), size / 64.0), 0);
    Indexed pic = Blank(size, size);
    Paste(pic, glyph, (size - glyph.width) / 2, (size - glyph.height) / 2);
    if (glyph.width > size - 2 * edge || glyph.height > size - 2 * edge) {
      std::fprintf(stderr, "the %d-pixel icon leaves no room for its edge\n", size);
      return 1;
    }
    const QString name = QString("icon_%1").arg(size);
    WriteXpm(dir + "/" + name + ".xpm", (name + "_xpm").toUtf8().constData(), pic,
             {QColor(), QColor(0, 255, 0)});
  }
  return 0;
}
