/*
 * Lays out the supplier list once, in the constructor; the rows of the caller's query fill the
 * detail band when it prints. The address columns come from the shared colunasEnderecos, and the
 * phones are added here as a calculated element, because each person may have several. The element
 * pointers are kept so that a caller can adjust headings and filter labels before the preview.
 */
#include "people/pessoas/RelFornecedor.h"

#include "people/pessoas/RelatorioPessoa.h"

using namespace zv::rel;
using zv::cadastros::colunasEnderecos;
using zv::cadastros::totalListados;

TFrmRelFornecedor::TFrmRelFornecedor(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelFornecedor"));
    defineTitulo(QStringLiteral("Relatório de Fornecedores"));

    const double l = cartaPaisagem();

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 17);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 10);
    const auto c = colunasEnderecos(cabecalho, detalhe, QStringLiteral("Fornecedor"), l);
    QRLblPessoa = c.pessoa;
    QRLblAtivo = c.ativo;
    QRLabel5 = c.nome;
    cabecalho.texto(92, 12, 72, 5, QStringLiteral("Telefone")).negrito().chamado(QStringLiteral("QRLblTelefones"));
    // The function runs while rows are printed and uses this form, so the form must outlive the
    // preview.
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

QString TFrmRelFornecedor::telefones(const QVariant& cdPessoa) const
{
    // Runs one query per call, separate from the report's main query.
    zv::db::Consulta q(db(), QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :codigo ORDER BY cdTelefone"));
    q.param(QStringLiteral("codigo"), cdPessoa);
    q.executa();
    QStringList numeros;
    while (q.proxima())
        numeros << q.valor(0).toString();
    return numeros.join(QStringLiteral(" * "));
}

#include "moc_RelFornecedor.cpp"
