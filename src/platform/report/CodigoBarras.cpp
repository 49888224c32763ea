/*
 * Draws a barcode by having libzint encode the text into a vector of rectangles, then scaling
 * those onto the caller's area. The library is reached through a table of function pointers
 * resolved at run time, so calls go through zint() and not through linked names. Simbolo owns the
 * zint symbol for one call and frees it on return and on a throw alike.
 */
#include "platform/report/CodigoBarras.h"

#include "platform/core/BibliotecaOpcional.h"
#include "platform/core/Erro.h"

#include <zint.h>

namespace zv::rel {

namespace {

// libzint, loaded on the first barcode (only printed pages draw barcodes).
struct Zint {
    decltype(&::ZBarcode_Create) create = nullptr;
    decltype(&::ZBarcode_Delete) apaga = nullptr;
    decltype(&::ZBarcode_Encode_and_Buffer_Vector) codifica = nullptr;
    QString erro; // empty when loaded
};

Zint carregaZint()
{
    static BibliotecaOpcional lib(QStringLiteral("zint"), {QStringLiteral("2.11"), QStringLiteral("2")},
                                  QStringLiteral("códigos de barras (libzint)"));
    Zint z;
    lib.resolve("ZBarcode_Create", z.create);
    lib.resolve("ZBarcode_Delete", z.apaga);
    lib.resolve("ZBarcode_Encode_and_Buffer_Vector", z.codifica);
    z.erro = lib.erro();
    return z;
}

const Zint& zint() { return BibliotecaOpcional::tabela<Zint, carregaZint>(); }

struct Simbolo {
    zint_symbol* s = zint().create();
    ~Simbolo()
    {
        if (s)
            zint().apaga(s);
    }
};

} // namespace

std::vector<QRectF> barrasDoCodigo(TipoBarras tipo, const QString& dados, const QRectF& area)
{
    Simbolo simbolo;
    if (!simbolo.s)
        throw zv::Erro(QStringLiteral("Sem memória para o código de barras."));
    zint_symbol* s = simbolo.s;
    switch (tipo) {
    case TipoBarras::Interleaved2de5: s->symbology = BARCODE_C25INTER; break;
    // The length picks the mode: 13 characters already hold a check digit for zint to verify,
    // otherwise zint adds it.
    case TipoBarras::Ean13: s->symbology = dados.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX; break;
    case TipoBarras::Code128: s->symbology = BARCODE_CODE128; break;
    case TipoBarras::Code128B: s->symbology = BARCODE_CODE128B; break;
    case TipoBarras::QrCode: s->symbology = BARCODE_QRCODE; break;
    }
    s->show_hrt = 0;
    s->input_mode = UNICODE_MODE;
    const QByteArray bytes = dados.toUtf8();
    const int rc = zint().codifica(s, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    // Codes below ZINT_ERROR are warnings and still draw. The size tests also keep the divisions
    // below from dividing by zero.
    if (rc >= ZINT_ERROR || !s->vector || s->vector->width <= 0 || s->vector->height <= 0)
        throw zv::Erro(QStringLiteral("Código de barras inválido: \"%1\" (%2).").arg(dados, QString::fromLatin1(s->errtxt)));
    // Each axis scales by itself: a symbol 200 wide and 100 high on a 50 by 50 area gives ex 0.25
    // and ey 0.5.
    const double ex = area.width() / s->vector->width;
    const double ey = area.height() / s->vector->height;
    std::vector<QRectF> barras;
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        barras.emplace_back(area.left() + r->x * ex, area.top() + r->y * ey, r->width * ex, r->height * ey);
    return barras;
}

} // namespace zv::rel
