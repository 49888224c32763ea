/*
 * Builds the printed delivery note of one launch and opens its preview. ImprimeRomaneio reads the
 * launch's rows, then the customer's header, and hands both to montaRomaneio, which does no
 * database work of its own. The rows become a table with named columns on the report, and the
 * fields of the detail band find their values by those names. The finished report belongs to
 * whoever called montaRomaneio.
 */
#include "aftersale/entregas/RelEntrega.h"

#include "frame/session/CasasDecimais.h"
#include "platform/report/Relatorio.h"

namespace zv::posvenda {

std::unique_ptr<zv::rel::Relatorio> montaRomaneio(const TCabecalhoRomaneio& c, const QList<TLinhaRomaneio>& linhas,
                                                  const QString& notas)
{
    using namespace zv::rel;
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Romaneio de Entrega");
    r->margens = QMarginsF(10, 5, 10, 10);
    QList<QVariantList> dados;
    // The values follow the order of the column names given to defineDados below, so a new column
    // has to go in at the same place in both lists.
    for (const TLinhaRomaneio& l : linhas)
        dados.append({l.cdOperador, l.refInterna, l.cdProduto, l.cdFabricante, l.descricao, l.removido,
                      zv::casas::formataQtd(l.nrQtd, false), l.data.date().toString(QStringLiteral("dd/MM/yyyy"))});
    r->defineDados(Dados({QStringLiteral("cdOperador"), QStringLiteral("RefInterna"), QStringLiteral("cdProduto"),
                          QStringLiteral("cdFabricante"), QStringLiteral("descri_produto"), QStringLiteral("removido"),
                          QStringLiteral("nrQtd"), QStringLiteral("data")},
                         dados));
    // Launch and salesperson come repeated on the rows, so the first one supplies them. An empty
    // list leaves both blank, since first() must not be called on it.
    const QString lancamento = linhas.isEmpty() ? QString() : linhas.first().lancamento;
    const QString vendedor = linhas.isEmpty() ? QString() : linhas.first().vendedor;
    Banda& t = r->banda(TipoBanda::Titulo, 52);
    t.texto(0, 0, 120, 5, c.empresa).negrito().chamado(QStringLiteral("QRLblEmpresa"));
    t.texto(0, 5, 120, 4, c.enderecoEmpresa);
    t.texto(0, 10, 120, 6, QStringLiteral("Romaneio de Entrega")).negrito().tamanhoFonte(12);
    t.sistema(130, 0, 60, 4, Sistema::Pagina, QStringLiteral("Página: "));
    t.sistema(130, 4, 60, 4, Sistema::Hora);
    // The customer's data, the launch and the salesperson wrap whole; the lines below move down.
    t.quebraEmpurrando(t.texto(0, 17, 120, 4, QStringLiteral("Cliente: ") + c.cliente).chamado(QStringLiteral("QRLblCliente")));
    t.texto(120, 17, 35, 4, QStringLiteral("CEP: ") + c.cep);
    t.texto(155, 17, 35, 4, QStringLiteral("Fone: ") + c.telefone);
    t.texto(0, 21, 60, 4, QStringLiteral("Estado: ") + c.uf);
    t.quebraEmpurrando(t.texto(0, 25, 119.5, 4, QStringLiteral("Endereço: ") + c.endereco));
    t.quebraEmpurrando(t.texto(120, 25, 70, 4, QStringLiteral("Bairro.: ") + c.bairro));
    t.quebraEmpurrando(t.texto(0, 29, 119.5, 4, QStringLiteral("Complemento: ") + c.complemento));
    t.quebraEmpurrando(t.texto(120, 29, 70, 4, QStringLiteral("Cidade: ") + c.cidade));
    t.quebraEmpurrando(t.texto(0, 33, 119.5, 4, QStringLiteral("Lancamento: ") + lancamento).chamado(QStringLiteral("QRLblLancamento")));
    t.quebraEmpurrando(t.texto(120, 33, 70, 4, QStringLiteral("Vendedor: ") + vendedor));
    t.linha(0, 39, 190, 39);
    t.linha(0, 41, 190, 41);
    // Heading and detail field are made from the same entry, which keeps them aligned. Each column
    // starts where the one before it ends: 0 + 16 = 16, 16 + 22 = 38, and so on up to 170 + 20 =
    // 190, the length of the title's rules. The wrap test in the loop goes by the x values 16 and
    // 82, so moving either of those columns means changing it too.
    const struct {
        double x, l;
        const char* titulo;
        const char* coluna;
    } colunas[] = {{0, 16, "Operador", "cdOperador"}, {16, 22, "Ref Fábrica", "RefInterna"}, {38, 16, "Codigo", "cdProduto"},
                   {54, 28, "Código Barras", "cdFabricante"}, {82, 62, "Descrição", "descri_produto"}, {144, 8, "", "removido"},
                   {152, 18, " Entregue", "nrQtd"}, {170, 20, "Data", "data"}};
    Banda& d = r->banda(TipoBanda::Detalhe, 5);
    for (const auto& col : colunas) {
        t.texto(col.x, 45, col.l, 4, QString::fromUtf8(col.titulo)).negrito();
        Elemento& e = d.campo(col.x, 0, col.l, 4.5, QString::fromLatin1(col.coluna));
        // The factory reference and the description wrap whole in their columns.
        if (col.x == 16 || col.x == 82)
            e.comQuebra();
    }
    Banda& s = r->banda(TipoBanda::Resumo, 42);
    s.linha(0, 14, 80, 14);
    s.texto(0, 15, 80, 4, QStringLiteral("Entregador")).centralizado();
    s.linha(100, 14, 190, 14);
    s.texto(100, 15, 90, 4, c.cliente).centralizado().comQuebra(); // under the customer's line, whole
    s.texto(0, 22, 190, 4, QStringLiteral("Data:       /      /                 Hora:"));
    s.texto(0, 28, 190, 12, notas).comQuebra();
    return r;
}

// With no row nothing opens and the header is not read. `novas` goes straight to the query that
// picks the rows.
void ImprimeRomaneio(QWidget* pai, const QSqlDatabase& db, const TChaveDocumento& chave, bool novas, const QString& notas)
{
    const auto linhas = TDAOEntrega::romaneio(db, chave, novas);
    if (linhas.isEmpty())
        return;
    auto r = montaRomaneio(TDAOEntrega::cabecalhoRomaneio(db, chave.cdPessoa), linhas, notas);
    r->visualiza(pai);
}

} // namespace zv::posvenda
