/*
 * Lays out the printed cheque list: a heading band, a detail band of two lines plus an optional
 * observation, and a summary band with the total. The constructor places the elements and keeps
 * pointers to those that change afterwards. The caller then fills in the kind, situation and total
 * texts, chooses the options, hands over the rows and starts the preview. Fields are tied to the
 * rows by column name, so the names here must match the aliases of the list query.
 */
#include "cash/relcheques/RelCheque.h"

#include "cash/relcheques/ConsultaRelCheque.h"

using namespace zv::rel;

namespace {
// The person column with the legal name: the company's legal name, else the registered name;
// empty when neither has a text.
QString nomeRazao(const Registro& r)
{
    // nmRazao comes from a LEFT JOIN and is null for a person without a company record; null turns
    // into an empty text and so falls through to the registered name.
    const QString razao = r.valor(QStringLiteral("nmRazao")).toString().trimmed();
    return razao.isEmpty() ? r.valor(QStringLiteral("Correntista")).toString().trimmed() : razao;
}
} // namespace

TFrmRelCheque::TFrmRelCheque(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelCheque"));
    setWindowTitle(QStringLiteral("Relatório de Cheques"));
    QRMdRel.titulo = QStringLiteral("Relatório de Cheques");
    QRLblTitulo->texto = QStringLiteral("Relatório de Cheques");
    const double l = QRMdRel.larguraUtil();

    // Columns: deposit date, clearing date, person, bank, number, amount, registration.
    const double xDep = 0, xComp = 25, xPes = 50, xBanco = 110, xNum = 141, xValor = 160, xCad = l - 19;
    QRBandTitulos = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 18);
    QRBandTitulos->nome = QStringLiteral("QRBandTitulos");
    QRBandTitulos->texto(0, 0.5, 12, 5, QStringLiteral("Tipo:")).negrito();
    // Starts empty, like the situation text below; the caller writes both before the preview.
    QRLblLan = &QRBandTitulos->texto(12, 0.5, 40, 5, {}).chamado(QStringLiteral("QRLblLan"));
    QRBandTitulos->texto(60, 0.5, 18, 5, QStringLiteral("Situação:")).negrito();
    QRLblSit = &QRBandTitulos->texto(78, 0.5, l - 78, 5, {}).chamado(QStringLiteral("QRLblSit"));
    auto titulo = [&](double x, double y, double w, const char* t, const char* nome = nullptr) -> Elemento& {
        Elemento& e = QRBandTitulos->texto(x, y, w, 4.5, QString::fromUtf8(t)).negrito().tamanhoFonte(7.5);
        if (nome)
            e.chamado(QString::fromLatin1(nome));
        return e;
    };
    titulo(xDep, 7, 25, "Data p Depósito");
    titulo(xComp, 7, 25, "Data Compens");
    QRLblCliente = &titulo(xPes, 7, 59, "Cliente", "QRLblCliente");
    titulo(xBanco, 7, 30, "Banco");
    titulo(xNum, 7, 20, "Nº Cheque");
    // The amount column takes what remains between its own start and the registration column, less
    // a gap of 2. With a usable width of 200 that is 181 - 160 - 2 = 19.
    titulo(xValor, 7, xCad - xValor - 2, "Valor").aDireita();
    titulo(xCad, 7, 19, "Cadastro");
    QRLblVendedor = &titulo(xDep, 12, 49, "Vendedor", "QRLblVendedor");
    titulo(xPes, 12, 59, "Documento");
    QRLblTitular = &titulo(xBanco, 12, 50, "Titular", "QRLblTitular");
    QRLblCPF = &titulo(xValor, 12, 35, "CPF", "QRLblCPF");
    QRBandTitulos->linha(0, 17.5, l, 17.5);

    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, 14);
    QRBand1->nome = QStringLiteral("QRBand1");
    QRBand1->campo(xDep, 0, 22, 4.5, QStringLiteral("dtBomPara")).comMascara(QStringLiteral("dd/mm/yyyy"));
    // "Data" is the alias the query gives to dtCompensacao, the clearing date.
    QRBand1->campo(xComp, 0, 22, 4.5, QStringLiteral("Data")).comMascara(QStringLiteral("dd/mm/yyyy"));
    QRDBCorrentista = &QRBand1->campo(xPes, 0, 59, 4.5, QStringLiteral("Correntista")).chamado(QStringLiteral("QRDBCorrentista"));
    // Shares the exact place of QRDBCorrentista. Just one of the two may be visible on a row, or
    // the names would print over each other; the hook below switches them.
    QrlRazao = &QRBand1->calculado(xPes, 0, 59, 4.5, nomeRazao).chamado(QStringLiteral("QrlRazao"));
    QrlRazao->visivel = false;
    // The bank's name wraps whole, pushing the second line down.
    QRBand1->quebraEmpurrando(QRBand1->campo(xBanco, 0, 30, 4.5, QStringLiteral("Banco")).chamado(QStringLiteral("QRDBBanco")));
    QRBand1->campo(xNum, 0, 20, 4.5, QStringLiteral("Cheque")).chamado(QStringLiteral("QRDBCheque"));
    QRBand1->campo(xValor, 0, xCad - xValor - 2, 4.5, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBValor"));
    QRBand1->campo(xCad, 0, 19, 4.5, QStringLiteral("dtCadastro")).comMascara(QStringLiteral("dd/mm/yyyy"));
    QRBand1->campo(xDep, 4.5, 49, 4, QStringLiteral("dsVendedor")).tamanhoFonte(7);
    // The note's text wraps whole, pushing the observation down.
    QRBand1->quebraEmpurrando(QRBand1->campo(xPes, 4.5, 59, 4, QStringLiteral("dsNota")).tamanhoFonte(7));
    QRBand1->campo(xBanco, 4.5, 49, 4, QStringLiteral("dsCorrentista")).tamanhoFonte(7);
    QrlCPFCNPJ = &QRBand1->calculado(xValor, 4.5, 40, 4, [](const Registro& r) {
                          return zv::caixa::formataCpfCnpjCheque(r.valor(QStringLiteral("CpfCnpj")).toString().trimmed());
                      }).chamado(QStringLiteral("QrlCPFCNPJ"));
    QrlCPFCNPJ->tamanhoFonte(7);
    // Begins at 9, just below the second line, which ends at 4.5 + 4 = 8.5. imprimeObservacao
    // relies on these positions when it shortens the band.
    QRMemo1 = &QRBand1->campo(xPes, 9, l - xPes, 4, QStringLiteral("dsMemo")).comQuebra().chamado(QStringLiteral("QRMemo1"));
    QRMemo1->tamanhoFonte(7);
    // The person column of each row: the legal name when asked and found, else the registered name.
    QRBand1->antesDeImprimir = [this](Banda&, const Registro& r) {
        // Decided afresh for each row, since one list can mix companies and persons without a
        // legal name. The flag is read at print time, so it may be set after construction but must
        // be set before the preview.
        const bool razao = visualiza_Razao && !nomeRazao(r).isEmpty();
        QrlRazao->visivel = razao;
        QRDBCorrentista->visivel = !razao;
        return true;
    };

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
    resumo.nome = QStringLiteral("QRBandResumo");
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(xNum - 20, 2, 38, 5, QStringLiteral("Total (R$)")).negrito().aDireita();
    // A plain text, not a sum made by the report: it stays "0,00" unless the caller replaces it.
    QRLblTotal = &resumo.texto(xValor, 2, xCad - xValor - 2, 5, QStringLiteral("0,00")).negrito().aDireita().chamado(QStringLiteral("QRLblTotal"));
}

void TFrmRelCheque::imprimeObservacao(bool imprime)
{
    // Visibility and height change together. Hiding the memo alone would leave an empty strip
    // under each cheque; 8.5 is where the second line ends, and 14 leaves room for the memo at 9.
    QRMemo1->visivel = imprime;
    QRBand1->altura = imprime ? 14 : 8.5;
}

void TFrmRelCheque::captionsEmitidos()
{
    // Works one way: nothing here restores the captions, so a form switched to issued cheques
    // serves that kind only.
    QRLblCliente->texto = QStringLiteral("Emitente");
    for (Elemento* e : {QRLblVendedor, QRLblTitular, QRLblCPF})
        e->visivel = false;
}

#include "moc_RelCheque.cpp"
