/*
 * Prints either the doctor and patient list or the agreement list from one form, the type given to
 * the constructor choosing which bands are built. Each builder sets the title and lays out its
 * heading and detail bands; the constructor then copies the title and adds the shared summary.
 * Plain columns are read straight from the row, while phones, birth date, CPF and CRM are
 * calculated for each row, the phones with a query of their own.
 */
#include "people/pessoas/RelMedico.h"

#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/RelatorioPessoa.h"
#include "platform/db/Consulta.h"

using namespace zv::rel;
using zv::cadastros::dataDe;
using zv::cadastros::totalListados;

namespace {


} // namespace

TFrmRelMedico::TFrmRelMedico(Tipo tipo, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelMedico"));
    // The returned width is the right end of the ruled lines in every band.
    const double l = cartaPaisagem();
    if (tipo == Convenios)
        montaConvenios(l);
    else
        montaMedicos(l);
    // Must follow the builders, because they are what set QRLblTitulo; earlier, the window and the
    // preview would not get this report's title.
    setWindowTitle(QRLblTitulo->texto);
    QRMdRel.titulo = QRLblTitulo->texto;

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    totalListados(resumo);
}

void TFrmRelMedico::montaMedicos(double l)
{
    QRLblTitulo->texto = QStringLiteral("Consulta Médicos");
    struct Coluna {
        const char* titulo;
        double x, y, largura;
    };
    // Each entry gives the left edge, top and width. Headings at y 1 belong to the first detail
    // line (y 0) and those at y 6 to the second (y 5). The left edges repeat those of the detail
    // fields below, so a column must be moved in both places.
    static const Coluna titulos[] = {{"Código", 0, 1, 16},     {"Nome", 18, 1, 70},    {"CRM", 90, 1, 28},
                                     {"Endereço", 120, 1, 70}, {"Cidade", 192, 1, 52}, {"UF", 246, 1, 10},
                                     {"Telefone", 120, 6, 70}, {"Bairro", 192, 6, 52}};
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    for (const Coluna& c : titulos)
        cabecalho.texto(c.x, c.y, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
    cabecalho.linha(0, 11.5, l, 11.5);

    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 11);
    detalhe.campo(0, 0, 16, 5, QStringLiteral("Código")).chamado(QStringLiteral("QRDBCodigo"));
    detalhe.campo(18, 0, 70, 5, QStringLiteral("nmPessoa")).chamado(QStringLiteral("QRDBNome"));
    // CPF and CRM belong to natural persons only.
    const auto daFisica = [](const char* coluna) {
        // The outer function takes a column name and returns the function that reads it from a
        // row. The name is copied into the closure, which is called later, at print time. A row
        // whose Existir is not "F" prints an empty text.
        return [coluna = QString::fromLatin1(coluna)](const Registro& r) -> QVariant {
            return r.valor(QStringLiteral("Existir")).toString() == QLatin1String("F") ? r.valor(coluna).toString() : QString();
        };
    };
    detalhe.calculado(90, 0, 28, 5, daFisica("CRM")).chamado(QStringLiteral("QRLblCRM"));
    detalhe.campo(120, 0, 70, 5, QStringLiteral("Endereço")).chamado(QStringLiteral("QRDBEndereco"));
    detalhe.campo(192, 0, 52, 5, QStringLiteral("Cidade")).chamado(QStringLiteral("QRDBCidade"));
    detalhe.campo(246, 0, 10, 5, QStringLiteral("Estado")).chamado(QStringLiteral("QRDBEstado"));
    // Calculated instead of a plain field so that the stored value passes through dataDe. It has
    // no heading of its own in the list above.
    detalhe.calculado(18, 5, 24, 5, [](const Registro& r) -> QVariant { return dataDe(r.valor(QStringLiteral("Data_Nascimento"))); })
        .chamado(QStringLiteral("QRDBNascimento"));
    detalhe.calculado(44, 5, 44, 5, daFisica("CPF")).chamado(QStringLiteral("QRLblCPF"));
    // The person's code is read under the list's alias "Código", not cdPessoa, so the caller's
    // statement must supply that name. The closure also uses this form, which must stay alive
    // while printing.
    detalhe.calculado(120, 5, 70, 5, [this](const Registro& r) -> QVariant { return telefones(r.valor(QStringLiteral("Código"))); })
        .chamado(QStringLiteral("QRLblTelefone"));
    detalhe.campo(192, 5, 52, 5, QStringLiteral("Bairro")).chamado(QStringLiteral("QRDBBairro"));
    // Names, addresses and cities print whole: a first-line text that wraps moves the second line
    // down; a second-line one grows the band.
    for (const char* nome : {"QRDBNome", "QRDBEndereco", "QRDBCidade"})
        detalhe.quebraEmpurrando(*detalhe.elemento(QString::fromLatin1(nome)));
    // Elements are found by the names given with chamado above, so renaming one means changing
    // these lists too.
    for (const char* nome : {"QRLblTelefone", "QRDBBairro"})
        detalhe.elemento(QString::fromLatin1(nome))->comQuebra();
}

void TFrmRelMedico::montaConvenios(double l)
{
    QRLblTitulo->texto = QStringLiteral("Consulta Convênios");
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    cabecalho.texto(0, 1, 16, 5, QStringLiteral("Código")).negrito();
    cabecalho.texto(18, 1, 120, 5, QStringLiteral("Nome")).negrito();
    cabecalho.linha(0, 6.5, l, 6.5);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    detalhe.campo(0, 0, 16, 5, QStringLiteral("Código")).chamado(QStringLiteral("QRDBCodigo"));
    // The name is read from the column "Convênio", although its heading says "Nome".
    detalhe.campo(18, 0, 120, 5, QStringLiteral("Convênio")).chamado(QStringLiteral("QRDBConvenio"));
}

QString TFrmRelMedico::telefones(const QVariant& cdPessoa) const
{
    // Ordering by cdTelefone keeps the printed sequence stable between prints. A person without
    // phones gives an empty text, since joining an empty list adds no separator.
    zv::db::Consulta q(db(), QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :CODIGO ORDER BY cdTelefone"));
    q.param(QStringLiteral("CODIGO"), cdPessoa);
    q.executa();
    QStringList numeros;
    while (q.proxima())
        numeros << q.valor(0).toString();
    return numeros.join(QStringLiteral(" * "));
}

#include "moc_RelMedico.cpp"
