/*
 * Lays out the landscape customer list and composes the words of its subtitle. The constructor
 * builds the bands once: column titles, two lines per customer and a summary. Some fields are read
 * straight from the row; phones, documents and the seller come from functions given the row's
 * "Código" when the field is calculated. agrupaPorBairro() adds an optional group to that layout,
 * so it belongs before the preview. textoFiltro() and textoSituacao() touch no report: they turn a
 * list filter into text for the caller to place in the labels.
 */
#include "people/clientes/RelCliente.h"

#include "people/pessoas/ImpressaoPessoa.h"
#include "people/pessoas/RelatorioPessoa.h"
#include "frame/util/FuncoesNumero.h"

using namespace zv::rel;
using zv::cadastros::totalListados;
using zv::cadastros::CampoFiltroCliente;

TFrmRelCliente::TFrmRelCliente(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelCliente"));
    setWindowTitle(QStringLiteral("Relatorio de Cliente"));
    QRMdRel.titulo = QStringLiteral("Relatório de Clientes");
    QRLblTitulo->texto = QStringLiteral("Relatório de Clientes");

    // The width all the rest is measured against: the rules run from 0 to l, and the last field on
    // a line takes what is left, such as l - 225 for the seller.
    const double l = cartaPaisagem();

    // The height of 18 holds the subtitle from 1 to 6, the rule at 6.5 and the two title lines
    // from 7 to 12 and from 12 to 17.
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 18);
    QRLabel1 = &cabecalho.texto(0, 1, 150, 5, QStringLiteral(" ")).negrito().chamado(QStringLiteral("QRLabel1"));
    QrLblPessoa = &cabecalho.texto(150, 1, 10, 5, QString()).chamado(QStringLiteral("QrLblPessoa"));
    QrLblAtivo = &cabecalho.texto(160, 1, l - 160, 5, QStringLiteral(" ")).negrito().chamado(QStringLiteral("QrLblAtivo"));
    cabecalho.linha(0, 6.5, l, 6.5);

    // Two lines per customer: each column has a title and a field on both lines.
    struct Coluna {
        double x, largura;
        const char* titulo1;
        const char* titulo2;
    };
    // Positions and widths are repeated by the detail fields below, so a column is moved in both
    // places. Each column starts 1 after the end of the one before: 13 + 55 = 68, and the address
    // starts at 69.
    static const Coluna colunas[] = {{0, 12, "Cód.", ""},           {13, 55, "Cliente", "Razão Social"},
                                     {69, 50, "Endereço", "Bairro"}, {120, 40, "Telefone(s)", "E-mail"},
                                     {161, 35, "CEP", "Cidade/UF"},  {197, 27, "CNPJ/CPF", "IE/RG"},
                                     {225, 34, "Vendedor", ""}};
    for (const Coluna& c : colunas) {
        cabecalho.texto(c.x, 7, c.largura, 5, QString::fromUtf8(c.titulo1)).negrito();
        cabecalho.texto(c.x, 12, c.largura, 5, QString::fromUtf8(c.titulo2)).negrito();
    }

    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 10.5);
    // The calculated fields run after the constructor has returned, so they capture this helper by
    // copy; a reference to it would dangle.
    const auto texto = [](const Registro& r, const char* coluna) { return r.valor(QString::fromUtf8(coluna)).toString(); };
    detalhe.campo(0, 0, 12, 5, QStringLiteral("Código")).chamado(QStringLiteral("QRDBCodigo"));
    detalhe.campo(13, 0, 55, 5, QStringLiteral("Cliente")).chamado(QStringLiteral("QRDBCliente"));
    detalhe.campo(13, 5, 55, 5, QStringLiteral("Outro")).chamado(QStringLiteral("QRDBOutro"));
    detalhe.calculado(69, 0, 50, 5, [texto](const Registro& r) { return texto(r, "Endereço") + QStringLiteral(", ") + texto(r, "nrNumero"); })
        .chamado(QStringLiteral("QRDBEndereco"));
    detalhe.campo(69, 5, 50, 5, QStringLiteral("Bairro")).chamado(QStringLiteral("QRDBBairro"));
    // The phones are not columns of the row: they are fetched by the customer's code and joined on
    // one line with " / ".
    detalhe.calculado(120, 0, 40, 5, [](const Registro& r) {
               return zv::cadastros::telefonesImpressos(r.valor(QStringLiteral("Código")), 2).join(QStringLiteral(" / "));
           })
        .chamado(QStringLiteral("QRExpr3"));
    detalhe.campo(120, 5, 40, 5, QStringLiteral("dsEmail")).chamado(QStringLiteral("QRDBEmail"));
    detalhe.campo(161, 0, 35, 5, QStringLiteral("CEP")).chamado(QStringLiteral("QRDBCep"));
    detalhe.calculado(161, 5, 35, 5, [texto](const Registro& r) { return texto(r, "Cidade") + QStringLiteral("/") + texto(r, "Estado"); })
        .chamado(QStringLiteral("QRDBCidade"));
    // Both document fields go through documento(), which fetches the pair on each call and picks
    // one: false gives the CNPJ/CPF for the first line, true the IE/RG for the second.
    detalhe.calculado(197, 0, 27, 5, [this](const Registro& r) { return documento(r, false); }).chamado(QStringLiteral("QRExpr2"));
    detalhe.calculado(197, 5, 27, 5, [this](const Registro& r) { return documento(r, true); }).chamado(QStringLiteral("QRExpr2IE"));
    detalhe.calculado(225, 0, l - 225, 5, [this](const Registro& r) { return vendedor(r.valor(QStringLiteral("Código"))); })
        .chamado(QStringLiteral("QRExpr1"));

    // Names, addresses, phones, e-mails and cities print whole: a first-line text that wraps moves
    // the second line down; a second-line one grows the band.
    for (const char* nome : {"QRDBCliente", "QRDBEndereco", "QRExpr3"})
        detalhe.quebraEmpurrando(*detalhe.elemento(QString::fromLatin1(nome)));
    // elemento() finds a field by the name given to chamado() above and the result is used at
    // once, so a field renamed there must be renamed in these lists too.
    for (const char* nome : {"QRDBOutro", "QRDBBairro", "QRDBEmail", "QRDBCidade", "QRExpr1"})
        detalhe.elemento(QString::fromLatin1(nome))->comQuebra();

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    totalListados(resumo);
}

// The group follows the column "Bairro", and its heading takes the name from the row in hand, as
// in "Bairro: Centro".
void TFrmRelCliente::agrupaPorBairro()
{
    Grupo& g = QRMdRel.grupo(QStringLiteral("Bairro"));
    Banda& b = g.cabecalho(7);
    b.calculado(0, 1, 150, 5, [](const Registro& r) { return QStringLiteral("Bairro: ") + r.valor(QStringLiteral("Bairro")).toString(); })
        .negrito()
        .chamado(QStringLiteral("QRGrupoBairro"));
}

// In Cliente, cdPessoa is the customer and cdPessoa_1 the seller, whose name is in Pessoa. The
// inner join yields no row when no seller matches, and the answer is then an empty text. The query
// runs once per call, so once for each seller field calculated.
QString TFrmRelCliente::vendedor(const QVariant& cdPessoa) const
{
    zv::db::Consulta q(db(), QStringLiteral("SELECT P.nmPessoa FROM Pessoa P INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa_1 "
                                            "WHERE C.cdPessoa = :CODIGO"));
    q.param(QStringLiteral("CODIGO"), cdPessoa);
    q.executa();
    return q.proxima() ? q.valor(0).toString() : QString();
}

// The second argument is true only when "Existir" holds exactly "F"; an empty value or any other
// letter counts as false.
QString TFrmRelCliente::documento(const Registro& r, bool inscricao) const
{
    const auto d = zv::cadastros::documentosImpressos(r.valor(QStringLiteral("Código")),
                                                      r.valor(QStringLiteral("Existir")).toString() == QLatin1String("F"));
    return inscricao ? d.inscricao : d.documento;
}

QString TFrmRelCliente::textoFiltro(const zv::cadastros::FiltroClientes& f, const QString& nomeTipo)
{
    // An invalid date becomes an empty text, so the words around it still print.
    const auto data = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    QString t;
    switch (CampoFiltroCliente(f.campo)) {
    case CampoFiltroCliente::DataNascimento:
        t = QStringLiteral(" Nascidos de: ") + data(f.inicio) + QStringLiteral(" e ") + data(f.fim);
        break;
    case CampoFiltroCliente::DataCadastro:
        t = QStringLiteral(" Cadastrados entre: ") + data(f.inicio) + QStringLiteral(" a ") + data(f.fim);
        break;
    // Here the filter text holds the month's number: " 3 " is trimmed and converted to 3 before
    // the name is looked up and put in capitals. Text that is not a number converts to 0.
    case CampoFiltroCliente::MesNascimento:
        t = QStringLiteral(" Aniversariantes do mês: ") + NomeMes(f.texto.trimmed().toInt()).toUpper();
        break;
    // The price table adds no words of its own, but the type and restriction parts below may still
    // follow the blank.
    case CampoFiltroCliente::TabelaPreco:
        t = QStringLiteral(" ");
        break;
    default:
        // The field's own name from the filter list opens the text, followed for a search on SILVA
        // by " contendo: SILVA". value() gives an empty name when the index is outside the list.
        t = zv::cadastros::itensFiltroClientes().value(f.campo) + QStringLiteral(" contendo: ") + f.texto;
        break;
    }
    // The type's name is used only when the filter is limited to a type; otherwise nomeTipo is
    // ignored.
    if (f.tipoCliente)
        t += QStringLiteral("    Tipo Cliente: ") + nomeTipo;
    if (f.restricao)
        t += QStringLiteral(" Clientes com Restrição");
    return t;
}

// Joins up to three parts, each of the first two bringing its own " - ". With situacao 1, atacado
// 2 and pessoa 1 the result is "Ativos - Varejo - Físicos  "; a situacao or atacado other than 1
// or 2 adds nothing.
QString TFrmRelCliente::textoSituacao(const zv::cadastros::FiltroClientes& f)
{
    QString t;
    if (f.situacao == 1)
        t = QStringLiteral("Ativos - ");
    else if (f.situacao == 2)
        t = QStringLiteral("Inativos - ");
    if (f.atacado == 1)
        t += QStringLiteral("Atacado - ");
    else if (f.atacado == 2)
        t += QStringLiteral("Varejo - ");
    static const char* const pessoas[] = {"Físicos e Jurídicos", "Físicos  ", "Jurídicos "};
    // An index outside 0 to 2, such as the -1 of a combo box without a selection, falls back to
    // the first entry, both kinds, instead of reading past the array.
    t += QString::fromUtf8(pessoas[f.pessoa >= 0 && f.pessoa < 3 ? f.pessoa : 0]);
    return t;
}

#include "moc_RelCliente.cpp"
