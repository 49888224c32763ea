#pragma once
#include "domain/caixa/LayoutChequeBanco.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace zv::caixa {

// The cheque form: the seven fields printed on the bank's pre-printed cheque, their positions in
// 1/96 inch (the unit of the bank's saved layout) and the texts the screen fills in.
enum CampoCheque { ccValor, ccExtenso, ccNominal, ccCidade, ccDia, ccMes, ccAno };

struct PosicaoCheque {
    int esquerda = 0;
    int topo = 0;
};
using PosicoesCheque = std::array<PosicaoCheque, zv::dominio::LayoutChequeBanco::Campos>;

// Where the fields print when the bank has no saved layout.
const PosicoesCheque& posicoesProjetoCheque();
// What "&Default" of the layout dialog proposes.
const PosicoesCheque& posicoesPadraoCheque();
// The captions of the layout dialog's rows, in field order.
QString rotuloCampoCheque(int campo);

// A position in 1/96 inch as millimetres.
double unidadesParaMm(double unidades);

// The positions a bank's layout gives: no layout (the bank has no row), the design positions;
// otherwise left then top of each field in order, until the first value never saved, from which
// on the fields keep their design positions and `incompleto` tells that the layout was not whole.
PosicoesCheque posicoesDoLayout(const std::optional<zv::dominio::LayoutChequeBanco>& layout, bool* incompleto = nullptr);

// The amount as the cheque writes it: two decimals, decimal comma, no thousands separator; an
// empty or unreadable text is 0 ("0,00"). Negative amounts read as their figures.
QString formataValorCheque(const QString& texto);
// The words line of the cheque: 19 blanks, the amount in words, two blanks and 52 "x"; empty for
// an amount of a thousand million or more (no room in the words routine), or for zero.
QString linhaExtensoCheque(const QString& valorTexto);
// The month of the cheque's date as printed, in lower case ("outubro").
QString mesCheque(const QDate& data);

// What one printed cheque shows.
struct DadosCheque {
    QString valor;         // as typed ("1234,56")
    QString extenso;       // the words line (the screen's text, which the user may have edited)
    QString nominal;
    QString local;
    QDate data;
    bool cruzado = true;
    // The copy stub.
    QString numero;
    QString cdBanco;
    QString nmBanco;
    QString agencia;
    QString conta;
    QString utilizadoPara;
};

} // namespace zv::caixa
