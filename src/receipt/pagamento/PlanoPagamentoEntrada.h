#pragma once
// The payment plan of a goods receipt, widget-free: the amount fields' normalisation, the
// installment suffix letters, the rebuilt installment grid and its verdict. The payment forms
// (TFrmMoCaixa, TFrmMovCaixaE) read their fields into these types and write the answers back.
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zv::recebimento {

// An amount field as it is left: empty → "0,00"; otherwise the number with exactly two decimals
// and a decimal comma, with thousands points and without a limit of digits
// ("12" → "12,00", "3,5" → "3,50", "1234567,891" → "1.234.567,89"). A text that is not a number
// raises zv::Erro (the field keeps its text).
QString NormalizaValorCampo(const QString& texto);
// An amount field's value to two decimals, read by the one reader of typed numbers
// (zv::numeroDigitado): an empty text counts as zero, a malformed one is refused (zv::Erro).
zv::Currency ValorCampo(const QString& texto);
// Money as the payment forms write it: "#,##0.00" with a decimal comma ("1.234,50", "-0,01").
QString TextoValor(zv::Currency v);

// The suffix letter of the k-th installment (k from 1) in the sequence
// "ABCDEFGHIJKLMNOPQRSTUVWYXZ" (Y before X): 24th "Y", 25th "X"; beyond the 26th none.
QString LetraParcela(int k);

// One installment row of the grid ("Parc", "Documento", "Valor", "Vencimento", "Obs").
struct LinhaParcela {
    QString parc;
    QString documento;
    zv::Currency valor;
    QDate vencimento;
    QString obs;
};

// The options of the ICMS ST value (RGSubstituto's items).
enum OpcaoSubstituto { SubstitutoAgora = 0, SubstitutoDepois = 1, SubstitutoNasParcelas = 2 };

// What the grid is rebuilt from.
struct DadosPlano {
    QChar opcao = QLatin1Char('4'); // payment option "1".."5"
    zv::Currency total;             // T: the receipt total
    zv::Currency icmsST;            // I: the ICMS ST value
    zv::Currency bonificados;       // B: the bonus items' total
    bool excluiBonificacao = false; // chbxBonificacao ticked
    int opcaoSubstituto = SubstitutoNasParcelas;
    zv::Currency dinheiro, credito, chequeVista, pix; // the immediate means (M is their sum)
    int qtdParcelas = 1;            // N
    int diasVencimento = 30;        // D
    QString nrNota;                 // the receipt number the documents begin with
    QDate emissao;                  // the invoice's emission date
};

// The rebuilt grid: the remainder field and the data rows (none: one empty row).
struct PlanoParcelas {
    zv::Currency resto; // R, as the remainder field shows it
    QList<LinhaParcela> linhas;
    bool confirma = false; // the confirmation button's state after the rebuild
    bool mantemConfirma = false; // true: the button keeps its state (the rest below zero)
};

zv::Currency SomaMeios(const DadosPlano& d);

// Rebuilds the grid: the down-payment row "-A" with the immediate means, then N installments of
// R / N every D days with the one-cent correction (the last row loses 0,01 when the rows pass M +
// R, else the first gains 0,01 when they fall short), then the verdict of ConfereParcelas.
PlanoParcelas MontaPlano(const DadosPlano& d);

// The verdict on the grid's rows; `primeira` receives the first installment's new amount when the
// rows miss the base by more than 0,02 (the whole difference moves onto it). `linha` is that
// installment's index among the rows: the second row when the first is the down payment paid at
// sight, which a correction never touches.
struct Conferencia {
    bool ok = false;
    std::optional<zv::Currency> primeira;
    int linha = 0;
};
Conferencia ConfereParcelas(const DadosPlano& d, zv::Currency resto, const QList<zv::Currency>& valores, bool importado);

} // namespace zv::recebimento
