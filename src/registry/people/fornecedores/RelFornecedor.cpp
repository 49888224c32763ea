/*
 * Lays out the printed supplier list and fetches each supplier's phones while it prints. The
 * constructor builds the heading, detail and summary bands on a landscape page from one column
 * table, and keeps pointers to the labels that change later. The detail fields take their values
 * from the list row by field name, while the phone line is computed for each row through
 * telefones, which runs its own query.
 */
#include "fornecedores/RelFornecedor.h"

#include "pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::totalListados;

TFrmRelFornecedor::TFrmRelFornecedor(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelFornecedor"));
    defineTitulo(QStringLiteral("Relatório de Fornecedores"));

    const double l = cartaPaisagem();

    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, largura;
    };
    static const Coluna colunas[] = {{"Código", "cdPessoa", 0, 16},          {"Fornecedor", "nmPessoa", 18, 72},
                                     {"Endereço", "nmLogradouro", 92, 72},    {"Bairro", "dsBairro", 166, 40},
                                     {"Cidade", "dsCidade", 208, 42},         {"Uf", "dsUf", 252, 7}};

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 17);
    cabecalho.texto(0, 1, 16, 5, QStringLiteral("Filtro ->")).negrito().chamado(QStringLiteral("QRLabel1"));
    // The two filter labels start empty and are kept as members so their text can be set after
    // construction.
    QRLblPessoa = &cabecalho.texto(18, 1, 70, 5, QString()).chamado(QStringLiteral("QRLblPessoa"));
    QRLblAtivo = &cabecalho.texto(92, 1, 60, 5, QString()).chamado(QStringLiteral("QRLblAtivo"));
    cabecalho.linha(0, 6.5, l, 6.5);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 10);
    // Heading and value come from the same entry, so they stay aligned. Fornecedor starts at 18
    // and is 72 wide, ending at 90, two units before Endereço at 92.
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        Elemento& titulo =
            cabecalho.texto(c.x, 7, c.largura, 5, QString::fromUtf8(c.titulo)).negrito().chamado(QStringLiteral("QRLbl") + campo);
        if (campo == QLatin1String("nmPessoa"))
            QRLabel5 = &titulo;
        detalhe.campo(c.x, 0, c.largura, 5, campo).chamado(QStringLiteral("QRDB") + campo);
    }
    cabecalho.texto(92, 12, 72, 5, QStringLiteral("Telefone")).negrito().chamado(QStringLiteral("QRLblTelefones"));
    // Second line of the 10-high detail band, under the address; the width l - 92 takes it to the
    // right edge. The lambda holds this, so the form must outlive the printing.
    QRLblTelefone = &detalhe.calculado(92, 5, l - 92, 5, [this](const Registro& r) { return telefones(r.valor(QStringLiteral("cdPessoa"))); })
                         .chamado(QStringLiteral("QRLblTelefone"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    totalListados(resumo);
}

void TFrmRelFornecedor::defineTitulo(const QString& titulo)
{
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
}

// Joins the supplier's phones in code order, as "first * second"; a supplier with none gives an
// empty text. It runs once for each printed row.
QString TFrmRelFornecedor::telefones(const QVariant& cdPessoa) const
{
    zv::db::Consulta q(db(), QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :codigo ORDER BY cdTelefone"));
    q.param(QStringLiteral("codigo"), cdPessoa);
    q.executa();
    QStringList numeros;
    while (q.proxima())
        numeros << q.valor(0).toString();
    return numeros.join(QStringLiteral(" * "));
}
