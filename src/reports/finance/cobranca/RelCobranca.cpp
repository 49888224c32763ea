/*
 * Lays out two collection reports as preview forms on a common base form. Each constructor takes
 * rows already queried, moves them into the base's report, and then adds the bands that name the
 * columns to print, so the column names in the data and in the bands must agree. The rows are not
 * sorted here: grouping and ranking rely on the order in which they arrive. The report by customer
 * also queries the database itself, for the address and phones in its group header.
 */
#include "reports/finance/cobranca/RelCobranca.h"

#include "platform/db/Relogio.h"
#include "reports/finance/cobranca/RelatorioCobranca.h"

using namespace zv::rel;
using namespace zv::relfinanceiro;

// Expects one row per installment, with the rows of a customer next to each other. The legends are
// caption texts and filter nothing; the rows must already match them.
TFrmRelCobranca::TFrmRelCobranca(Dados dados, const Legendas& leg, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelCobranca"));
    const QString titulo = QStringLiteral("Relatório de Cobrança");
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRMdRel.imprimeVazio = true;
    QRMdRel.defineDados(std::move(dados));
    // The last two columns depend on this width. The observation starts at 192 and is l - 222
    // wide, so it ends at l - 30, two short of the slip number at l - 28. With l = 259 it is 37
    // wide and runs from 192 to 229.
    const double l = cartaPaisagem();

    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 22);
    cab.texto(0, 0, 120, 5, QStringLiteral("Período -> ") + leg.de + QStringLiteral(" á ") + leg.ate).chamado(QStringLiteral("QrLblPeriodo"));
    cab.texto(120, 0, l - 120, 5, leg.cobrador).chamado(QStringLiteral("QRLabel14"));
    cab.texto(0, 5, 120, 5, leg.cidade).chamado(QStringLiteral("QRLabel16"));
    // Two heading lines, as the bands below print: the customer's code and name (the group
    // header), then the installment's columns (the detail).
    const struct { const char* titulo; double x, y, w; } cols[] = {
        {"Cód.", 0, 11, 14},         {"Devedor", 14, 11, 100},    {"Lançamento", 14, 16, 24}, {"Documento", 40, 16, 28},
        {"Parc", 70, 16, 12},        {"Valor R$", 84, 16, 22},    {"Saldo R$", 108, 16, 22},  {"Emissão", 132, 16, 20},
        {"Vencto", 154, 16, 20},     {"Atraso", 176, 16, 14},     {"OBS", 192, 16, l - 222},  {"Boleto", l - 28, 16, 28},
    };
    for (const auto& c : cols)
        cab.texto(c.x, c.y, c.w, 5, QString::fromUtf8(c.titulo)).negrito();

    // The customer's code, name, address and phones open each customer.
    const QSqlDatabase conexao = db();
    // A change of customer code, not of name, starts a new group, so two customers with the same
    // name keep separate headers and totals.
    Grupo& g = QRMdRel.grupo(QStringLiteral("Código"));
    Banda& gc = g.cabecalho(11);
    gc.campo(0, 0, 14, 5, QStringLiteral("Código")).negrito().chamado(QStringLiteral("QrCodigo"));
    gc.campo(14, 0, 100, 5, QStringLiteral("Nome")).negrito().chamado(QStringLiteral("QRDBNome"));
    // The lambda captures the connection by value because it can run after the constructor has
    // returned. A copied QSqlDatabase still refers to the same connection, which must therefore
    // stay open while the report is being produced.
    gc.calculado(114, 0, l - 114, 5, [conexao](const Registro& r) { return enderecoCobranca(conexao, r.valor(QStringLiteral("Código")).toInt()); })
        .tamanhoFonte(7)
        .chamado(QStringLiteral("QrlEndereco"));
    gc.calculado(14, 5, l - 14, 5, [conexao](const Registro& r) {
          return QStringLiteral("Fone(s): ") + fonesCobranca(conexao, r.valor(QStringLiteral("Código")).toInt());
      }).chamado(QStringLiteral("QrlFones"));

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBand1");
    d.campo(14, 0, 24, 5, QStringLiteral("Lançamento"));
    d.campo(40, 0, 28, 5, QStringLiteral("Documento")).chamado(QStringLiteral("QRDBDocumento"));
    d.campo(70, 0, 12, 5, QStringLiteral("Parcela"));
    d.campo(84, 0, 22, 5, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.campo(108, 0, 22, 5, QStringLiteral("Saldo")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBSaldo"));
    d.campo(132, 0, 20, 5, QStringLiteral("DataEmissao")).comMascara(QStringLiteral("dd/mm/yyyy"));
    d.campo(154, 0, 20, 5, QStringLiteral("DataVencimento")).comMascara(QStringLiteral("dd/mm/yyyy"));
    // Days overdue by the workstation's clock; none for an installment not yet due.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    d.calculado(176, 0, 14, 5, [hoje](const Registro& r) {
          // A due date that is missing or in the future gives 0, and so does one that falls today,
          // since daysTo the same day is 0; an installment due five days ago gives 5. The current
          // day is read once, while the form is built, so all rows are measured against the same
          // day.
          const QDate v = zv::db::momentoDe(r.valor(QStringLiteral("DataVencimento"))).date();
          return QString::number(!v.isValid() || v > hoje ? 0 : v.daysTo(hoje));
      }).aDireita().chamado(QStringLiteral("QRExpr7"));
    // The observation (up to 500 characters: slip numbers, documents) wraps whole in its column.
    d.campo(192, 0, l - 222, 5, QStringLiteral("Observação")).tamanhoFonte(7).comQuebra();
    d.campo(l - 28, 0, 28, 5, QStringLiteral("NumeroBoleto")).tamanhoFonte(6);

    // This band belongs to the group, so its sum covers one customer's balances; the summary band
    // further down repeats the sum over the whole report.
    Banda& gr = g.rodape(7);
    gr.texto(84, 1, 22, 5, QStringLiteral("Total ->")).negrito();
    // Ends under the balance column; as wide as "R$ 1.234.567,89".
    gr.total(104, 1, 26, 5, Agregado::Soma, QStringLiteral("Saldo")).emMoeda().comMascara(QStringLiteral("R$ #,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotal"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 0.5, l, 0.5);
    s.texto(70, 2, 36, 5, QStringLiteral("Total geral -->")).negrito();
    s.total(108, 2, 30, 5, Agregado::Soma, QStringLiteral("Saldo")).emMoeda().comMascara(QStringLiteral("R$ #,##0.00")).aDireita().chamado(QStringLiteral("QRExprGeral"));
}

// Expects one row per customer, already sorted by balance, with the columns Código, Nome and
// Saldo. The period and collector are printed as given and do not restrict the rows.
TFrmRelDevedores::TFrmRelDevedores(Dados dados, const QString& de, const QString& ate, const QString& cobrador, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelDevedores"));
    const QString titulo = QStringLiteral("Relação de contas em aberto ordenado por valor devido");
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRMdRel.imprimeVazio = true;
    QRMdRel.defineDados(std::move(dados));
    // No paper is chosen here, so the width is the one the report already has. The columns sit at
    // fixed positions up to 170, and only the collector's caption and the summary rule stretch
    // with it.
    const double l = QRMdRel.larguraUtil();

    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 14);
    cab.texto(0, 0, 90, 5, QStringLiteral("Período -> ") + de + QStringLiteral(" ") + ate).chamado(QStringLiteral("QrLblPeriodo"));
    cab.texto(90, 0, l - 90, 5, cobrador).chamado(QStringLiteral("QRLabel14"));
    cab.texto(0, 8, 20, 5, QStringLiteral("Código")).negrito();
    cab.texto(22, 8, 100, 5, QStringLiteral("Nome")).negrito();
    cab.texto(130, 8, 40, 5, QStringLiteral("Saldo devedor")).negrito().aDireita();

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 20, 5, QStringLiteral("Código")).chamado(QStringLiteral("QRDBCodigo"));
    d.campo(22, 0, 100, 5, QStringLiteral("Nome")).chamado(QStringLiteral("QRDBNome"));
    d.campo(130, 0, 40, 5, QStringLiteral("Saldo")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBSaldo"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 2, 30, 5, QStringLiteral("Listados ---->")).negrito();
    // Counts rows through the code column, which equals the number of customers as long as the
    // data holds one row for each.
    s.total(30, 2, 20, 5, Agregado::Contagem, QStringLiteral("Código")).chamado(QStringLiteral("QRExprListados"));
    s.total(130, 2, 40, 5, Agregado::Soma, QStringLiteral("Saldo")).emMoeda().comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotal"));
}

#include "moc_RelCobranca.cpp"
