#include "platform/report/CodigoBarras.h"

#include "platform/core/Erro.h"

#include <zint.h>

namespace zv::rel {

namespace {
struct Simbolo {
    zint_symbol* s = ZBarcode_Create();
    ~Simbolo() { ZBarcode_Delete(s); }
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
    case TipoBarras::Ean13: s->symbology = dados.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX; break;
    case TipoBarras::Code128: s->symbology = BARCODE_CODE128; break;
    case TipoBarras::Code128B: s->symbology = BARCODE_CODE128B; break;
    }
    s->show_hrt = 0;
    s->input_mode = UNICODE_MODE;
    const QByteArray bytes = dados.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    if (rc >= ZINT_ERROR || !s->vector || s->vector->width <= 0 || s->vector->height <= 0)
        throw zv::Erro(QStringLiteral("Código de barras inválido: \"%1\" (%2).").arg(dados, QString::fromLatin1(s->errtxt)));
    const double ex = area.width() / s->vector->width;
    const double ey = area.height() / s->vector->height;
    std::vector<QRectF> barras;
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        barras.emplace_back(area.left() + r->x * ex, area.top() + r->y * ey, r->width * ex, r->height * ey);
    return barras;
}

} // namespace zv::rel
