/*
 * Lays out the print of settled accounts by bank account: a heading band, one detail band per
 * instalment and a summary band with the count and the total. The constructor places all elements
 * once and keeps pointers to those that change later. Two things vary afterwards: the branch and
 * account, switched record by record just before the detail prints, and the observation line,
 * switched for the whole report by `imprimeObservacao`, which the caller runs before the preview.
 */
#include "receivables/relatorios/FormRelMovimentacaoConta.h"

#include "receivables/relatorios/ConsultaContasBancarias.h"

using namespace zv::rel;

TFrmRelMovimentacaoConta::TFrmRelMovimentacaoConta(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("FrmRelMovimentacaoConta"));
    QuickRep1.margens = QMarginsF(5, 10, 5, 10);
    // An empty result prints nothing; the caller also checks for one beforehand, to show its
    // message.
    QuickRep1.imprimeVazio = false;
    QRLabel8->visivel = true;
    // The account column takes the width left over: with 205.9 mm usable it gets 205.9 - 189 =
    // 16.9 mm.
    const double l = QuickRep1.larguraUtil();
    // Columns (mm): launch, document, person, payment date, value, means, bank, branch, account.
    const double xLanc = 0, xDoc = 20, xPes = 20, xData = 80, xValor = 98, xMeio = 120, xBanco = 140, xAg = 174, xConta = 189;

    ColumnHeaderBand1 = &QuickRep1.banda(TipoBanda::CabecalhoColunas, 6);
    ColumnHeaderBand1->nome = QStringLiteral("ColumnHeaderBand1");
    Elemento& fundo = ColumnHeaderBand1->retangulo(0, 0, l, 5.5, 0.1);
    fundo.fundo = QColor(192, 192, 192);
    // Returns the element by reference, so that a call can go on to align, name or keep the
    // heading it has just made.
    auto titulo = [&](double x, double w, const char* t) -> Elemento& {
        return ColumnHeaderBand1->texto(x, 0.3, w, 5, QString::fromUtf8(t)).negrito();
    };
    titulo(xLanc, 20, "Lançamento");
    // Shares its left edge, 20 mm, with the person's heading, so the two would print over each
    // other if this one were shown without moving the other.
    QRLblDocumento = &titulo(xDoc, 20, "Documento").chamado(QStringLiteral("QRLblDocumento"));
    QRLblDocumento->visivel = false;
    titulo(xPes, 59, "Credor");
    titulo(xData, 17, "Dt de Pgto").aDireita();
    titulo(xValor, 20, "Valor Pago").aDireita();
    titulo(xMeio + 1, 19, "Pg Com");
    titulo(xBanco, 34, "Banco");
    titulo(xAg, 15, "Agência");
    titulo(xConta, l - xConta, "Conta");

    DetailBand1 = &QuickRep1.banda(TipoBanda::Detalhe, 8.5);
    DetailBand1->nome = QStringLiteral("DetailBand1");
    DetailBand1->campo(xLanc, 0, 20, 4, QStringLiteral("dslancamento")).chamado(QStringLiteral("QRDBLancamento"));
    // Hidden like its heading and only 1 mm wide; showing it needs a real width and room taken
    // from the person's column.
    QRDBDocumento = &DetailBand1->campo(xDoc, 0, 1, 4, QStringLiteral("dsDocumento")).chamado(QStringLiteral("QRDBDocumento"));
    QRDBDocumento->visivel = false;
    Elemento& pessoa = DetailBand1->campo(xPes, 0, 59, 4, QStringLiteral("nmPessoa")).chamado(QStringLiteral("QRDBPessoa"));
    DetailBand1->campo(xData, 0, 17, 4, QStringLiteral("dtpagamento")).comMascara(QStringLiteral("dd/mm/yyyy")).aDireita()
        .chamado(QStringLiteral("QRDBData"));
    DetailBand1->campo(xValor, 0, 20, 4, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBValor"));
    Elemento& meio = DetailBand1->campo(xMeio + 1, 0, 18.5, 4, QStringLiteral("dsExtenso")).chamado(QStringLiteral("QRDBExtenso"));
    QRLblBanco = &DetailBand1->campo(xBanco, 0, 34, 4, QStringLiteral("BancoNome")).chamado(QStringLiteral("QRLblBanco"));
    QRDBAgencia = &DetailBand1->campo(xAg, 0, 12, 4, QStringLiteral("Agencia")).chamado(QStringLiteral("QRDBAgencia"));
    QRDBConta = &DetailBand1->campo(xConta, 0, l - xConta, 4, QStringLiteral("Conta")).chamado(QStringLiteral("QRDBConta"));
    // Built from the record instead of bound to a field, to put "OBS: " before the text; a record
    // without an observation still prints the prefix. It starts at 4.2 mm, just below the 4 mm
    // fields of the first line.
    QRDBObservacao = &DetailBand1->calculado(xPes, 4.2, l - xPes, 4, [](const Registro& r) {
                             return QStringLiteral("OBS: ") + r.valor(QStringLiteral("dsObservacao")).toString();
                         }).chamado(QStringLiteral("QRDBObservacao"));
    QRDBObservacao->tamanhoFonte(7);
    // The person, the means of payment and the bank wrap whole in their columns, the observation
    // moving down; the observation wraps whole below them.
    for (Elemento* e : {&pessoa, &meio, QRLblBanco})
        DetailBand1->quebraEmpurrando(*e);
    QRDBObservacao->comQuebra();
    // Branch and account only for the means that go through an account (not cash, card, cheques).
    DetailBand1->antesDeImprimir = [this](Banda&, const Registro& r) {
        // The same two elements serve every record, so both outcomes must be written each time:
        // setting only the hidden case would leave the next transfer without its branch and
        // account.
        const bool conta = zv::receber::imprimeAgenciaConta(r.valor(QStringLiteral("dsExtenso")).toString());
        QRDBAgencia->visivel = conta;
        QRDBConta->visivel = conta;
        return true;
    };

    SummaryBand1 = &QuickRep1.banda(TipoBanda::Resumo, 7);
    SummaryBand1->nome = QStringLiteral("SummaryBand1");
    SummaryBand1->linha(0, 0.5, l, 0.5);
    SummaryBand1->texto(xLanc, 1.5, 20, 5, QStringLiteral("Listados ->")).negrito();
    // Starts where the 20 mm caption ends and counts the records listed through their launch
    // field.
    SummaryBand1->total(xLanc + 20, 1.5, 15, 5, Agregado::Contagem, QStringLiteral("dslancamento"))
        .chamado(QStringLiteral("QRLblListados"));
    // This caption spans 78 to 98 mm and the total after it 96 to 118 mm, so the total ends on the
    // right edge of the value column (98 + 20).
    SummaryBand1->texto(xValor - 20, 1.5, 20, 5, QStringLiteral("Total ->")).negrito();
    // Two millimetres into the caption's box: a total in the millions in bold is wider than the column.
    SummaryBand1->total(xValor - 2, 1.5, 22, 5, Agregado::Soma, QStringLiteral("Valor")).emMoeda().comMascara(QStringLiteral("#,##0.00"))
        .aDireita().negrito().chamado(QStringLiteral("QRLblTotal"));
}

void TFrmRelMovimentacaoConta::imprimeObservacao(bool imprime)
{
    // Visibility and height go together: the observation ends at 4.2 + 4 = 8.2 mm, inside the 8.5
    // mm band, and without it 4 mm holds the single line and leaves no gap between records.
    QRDBObservacao->visivel = imprime;
    DetailBand1->altura = imprime ? 8.5 : 4;
}

#include "moc_FormRelMovimentacaoConta.cpp"
