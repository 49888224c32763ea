/*
 * Holds the rules of the cheque form that need no screen: where the fields go and how amount,
 * words and month are written. The dialog and the report index fields by CampoCheque order, so the
 * position tables and captions must keep it.
 */
#include "cash/impcheque/ModeloImpCheque.h"

#include "frame/util/FuncoesNumero.h"

namespace zv::caixa {

const PosicoesCheque& posicoesProjetoCheque()
{
    // Each pair is left, then top.
    static const PosicoesCheque p{{{491, 8}, {34, 38}, {11, 79}, {337, 107}, {437, 107}, {489, 106}, {605, 106}}};
    return p;
}

const PosicoesCheque& posicoesPadraoCheque()
{
    static const PosicoesCheque p{{{450, 18}, {12, 45}, {5, 95}, {255, 135}, {385, 135}, {440, 135}, {580, 135}}};
    return p;
}

QString rotuloCampoCheque(int campo)
{
    static const char* const rotulos[] = {"Valor em R$", "Valor por extenso", "Nomial a", "Cidade", "Dia", "Mês", "Ano"};
    return campo >= 0 && campo < int(std::size(rotulos)) ? QString::fromUtf8(rotulos[campo]) : QString();
}

// 96 units make an inch of 25.4 mm, so 249 units are about 65.9 mm.
double unidadesParaMm(double unidades) { return unidades * 25.4 / 96.0; }

PosicoesCheque posicoesDoLayout(const std::optional<zv::dominio::LayoutChequeBanco>& layout, bool* incompleto)
{
    PosicoesCheque p = posicoesProjetoCheque();
    if (incompleto)
        *incompleto = false;
    if (!layout)
        return p;
    for (int i = 0; i < zv::dominio::LayoutChequeBanco::Campos; ++i) {
        if (!layout->esquerda[i]) {
            if (incompleto)
                *incompleto = true;
            return p;
        }
        // Left is stored before top is tested: if only the top is missing, the field mixes its
        // saved left with the design top.
        p[i].esquerda = *layout->esquerda[i];
        if (!layout->topo[i]) {
            if (incompleto)
                *incompleto = true;
            return p;
        }
        p[i].topo = *layout->topo[i];
    }
    return p;
}

QString formataValorCheque(const QString& texto)
{
    const std::optional<Currency> v = leMoedaTexto(texto);
    return (v ? *v : Currency()).formata(2, false);
}

QString linhaExtensoCheque(const QString& valorTexto)
{
    const std::optional<Currency> v = leMoedaTexto(valorTexto);
    if (!v || *v <= Currency())
        return {};
    const QString figuras = v->formata(2, false);
    // Accepts "0,01" (4 characters) to "999999999,99" (12); "1000000000,00" has 13 and gives no
    // words.
    if (figuras.size() < 4 || figuras.size() > 12)
        return {};
    // The words routine gets 12 characters: "1234,56" is padded with five blanks.
    return QString(19, u' ') + ValorPorExtenso(figuras.rightJustified(12, u' ')) + QStringLiteral("  ") + QString(52, u'x');
}

QString mesCheque(const QDate& data) { return data.isValid() ? NomeMes(data.month()) : QString(); }

} // namespace zv::caixa
