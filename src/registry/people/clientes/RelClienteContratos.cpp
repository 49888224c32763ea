/*
 * Lays out the landscape list of customers with their maintenance contracts. The constructor does
 * all the work: it places empty subtitle labels for the caller to fill, the titles, two lines per
 * customer and a summary. Address and contract data are read from the row of the caller's query,
 * while phones and the IE/RG are fetched by the customer's code as each field is calculated. The
 * wrapping rules are set after the fields exist, since they apply to elements already in the band.
 */
#include "people/clientes/RelClienteContratos.h"

#include "people/pessoas/ImpressaoPessoa.h"
#include "people/pessoas/RelatorioPessoa.h"
#include "platform/db/Consulta.h"

using namespace zv::rel;
using zv::cadastros::totalListados;

TFrmRelClienteBramvista::TFrmRelClienteBramvista(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelClienteBramvista"));
    setWindowTitle(QStringLiteral("Relatorio de Cliente"));
    QRMdRel.titulo = QStringLiteral("Relatório de Clientes");
    QRLblTitulo->texto = QStringLiteral("Relatório de Clientes");

    const double l = cartaPaisagem();

    // The subtitle labels share the line above the rule at 6.5, from 28 and 80 up to 152, where
    // the last one takes the remaining width. The titles fill 7 to 17 of the height of 18.
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 18);
    QRLabel1 = &cabecalho.texto(0, 1, 28, 5, QString()).negrito().chamado(QStringLiteral("QRLabel1"));
    QrLblPessoa = &cabecalho.texto(28, 1, 50, 5, QString()).chamado(QStringLiteral("QrLblPessoa"));
    QrLblPubPriv = &cabecalho.texto(80, 1, 70, 5, QString()).negrito().chamado(QStringLiteral("QrLblPubPriv"));
    QrLblAtivo = &cabecalho.texto(152, 1, l - 152, 5, QString()).negrito().chamado(QStringLiteral("QrLblAtivo"));
    cabecalho.linha(0, 6.5, l, 6.5);

    struct Coluna {
        double x, y, largura;
        const char* titulo;
    };
    // The two lines are divided into different columns, so each title carries its own y: 7 for the
    // first line, 12 for the second. The fields below repeat x and width, except that the IE/RG
    // field runs to the page width instead of a fixed 33.
    static const Coluna titulos[] = {{0, 7, 12, "Cód"},          {13, 7, 70, "Cliente"}, {84, 7, 75, "Endereço"},
                                     {160, 7, 45, "Bairro"},     {206, 7, 43, "Cidade"}, {250, 7, 9, "Uf"},
                                     {13, 12, 25, "Cont"},       {39, 12, 40, "Inicio-Fim Contrato"},
                                     {80, 12, 79, "Equipamento"}, {160, 12, 65, "Telefone(s)"}, {226, 12, 33, "I.E./R.G."}};
    for (const Coluna& c : titulos)
        cabecalho.texto(c.x, c.y, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();

    // The fields sit at 0 and 5, each 5 high, which leaves 0.5 before the next customer as long as
    // nothing wraps.
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 10.5);
    detalhe.campo(0, 0, 12, 5, QStringLiteral("Código")).chamado(QStringLiteral("QRDBCodigo"));
    detalhe.campo(13, 0, 70, 5, QStringLiteral("Cliente")).chamado(QStringLiteral("QRDBCliente"));
    detalhe.campo(84, 0, 75, 5, QStringLiteral("Endereço")).chamado(QStringLiteral("QRDBEndereco"));
    detalhe.campo(160, 0, 45, 5, QStringLiteral("Bairro")).chamado(QStringLiteral("QRDBBairro"));
    detalhe.campo(206, 0, 43, 5, QStringLiteral("Cidade")).chamado(QStringLiteral("QRDBCidade"));
    detalhe.campo(250, 0, 9, 5, QStringLiteral("Estado")).chamado(QStringLiteral("QRDBEstado"));
    // The first line's texts print whole, moving the second line down.
    for (const char* nome : {"QRDBCliente", "QRDBEndereco", "QRDBBairro", "QRDBCidade"})
        detalhe.quebraEmpurrando(*detalhe.elemento(QString::fromLatin1(nome)));
    detalhe.campo(13, 5, 25, 5, QStringLiteral("dsContrato")).chamado(QStringLiteral("QRDBContrato"));
    // Each end of the period is formatted separately and a missing or invalid date becomes an
    // empty text. A contract with only a start prints that date followed by "-", and one with
    // neither prints just "-".
    detalhe.calculado(39, 5, 40, 5, [](const Registro& r) {
               const auto data = [&r](const char* c) {
                   const QDateTime d = zv::db::momentoDe(r.valor(QString::fromLatin1(c)));
                   return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
               };
               return data("dtInicio") + QStringLiteral("-") + data("dtFim");
           })
        .chamado(QStringLiteral("QRDBPeriodo"));
    detalhe.campo(80, 5, 79, 5, QStringLiteral("dsEquipamentos")).chamado(QStringLiteral("QRDBEquipamentos"));
    // All the phones the call returns share one field, separated by " * "; a long list wraps
    // inside the width of 65.
    detalhe.calculado(160, 5, 65, 5, [](const Registro& r) {
               return zv::cadastros::telefonesImpressos(r.valor(QStringLiteral("Código"))).join(QStringLiteral(" * "));
           })
        .chamado(QStringLiteral("QRExpr6"));
    // Only the IE or RG is printed.
    detalhe.calculado(226, 5, l - 226, 5, [](const Registro& r) {
               // The call gives both documents of the customer and only inscricao is kept.
               // "Existir" equal to "F" selects the kind of person; any other value, empty
               // included, passes false.
               return zv::cadastros::documentosImpressos(r.valor(QStringLiteral("Código")),
                                                         r.valor(QStringLiteral("Existir")).toString() == QLatin1String("F"))
                   .inscricao;
           })
        .chamado(QStringLiteral("QRExpr2"));
    // Every value prints whole: a long one wraps inside its column and the line grows.
    for (Elemento& e : detalhe.elementos)
        detalhe.quebraEmpurrando(e);

    Banda& rodape = QRMdRel.banda(TipoBanda::Resumo, 8);
    rodape.linha(0, 1, l, 1);
    totalListados(rodape);
}

#include "moc_RelClienteContratos.cpp"
