#include "CodFornecedorTeste.h"
#include "receipt/codfornecedor/CadastroProdutoFornecedor.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"

#include <QDir>
#include <QLabel>

#include "platform/db/Conexao.h"
#include "platform/db/Esquema.h"

using namespace zv::recebimento;

namespace zv::teste {

class CodFornecedorCadastro : public CodFornecedorTeste {
protected:
    double numero(const QString& consulta, zv::db::Parametros valores = {}) { return um(consulta, valores).toDouble(); }
    int produtosNovos() { return conta(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE cdProduto > 2")); }
};

// The form's part of a whole import: row 2 linked to an existing product, row 3 registered with
// an output taxation and the default markup of 10 %: prices 11,00, purchase price 8,00 (the
// discount of 2,00 over one unit), group and subgroup "CONSUMO", the NCM added with the rates of
// the regime, the unit "CX" added, the link under the row's key and the event row. "3/3" and the
// import button open.
TEST_F(CodFornecedorCadastro, VinculaUmCadastraOutro)
{
    abreForm();
    form->SgProdutosSelectCell(2, 0);
    form->SgProdutosDblClick();
    form->EdtCodigo->setText(QStringLiteral("2"));
    form->btnVincular->click();
    ASSERT_EQ(form->linha, 3);

    escolheTributacao(3);
    EXPECT_EQ(form->celula(3, colnf::TributacaoSaida), QStringLiteral("Z1|18%|0%"));
    EXPECT_EQ(form->celula(3, colnf::DescricaoPropria), QStringLiteral("CERVEJA LATA 350ML"));
    EXPECT_TRUE(form->btnConsumo->isVisibleTo(form));
    form->show();
    foto(form, QStringLiteral("codfornecedor_cadastrar.png"));
    mensagens().limpa();
    form->btnConsumo->click();

    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produto cadastrado e vinculado com sucesso.")});
    const int codigo = form->celula(3, colnf::CodProprio).toInt();
    EXPECT_EQ(codigo, 3);
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("3/3"));
    EXPECT_TRUE(form->btbtnImportar->isEnabled());
    EXPECT_FALSE(form->btnCadastrarTodos->isEnabled());
    EXPECT_FALSE(form->btnConsumo->isVisibleTo(form));

    const zv::db::Parametros p = {{"c", codigo}};
    for (const char* coluna : {"vlPreco", "vlAtacado", "vlPrecoNovo", "vlAtacadoNovo"})
        EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = :c").arg(QString::fromLatin1(coluna)), p), 11.0) << coluna;
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = :c"), p), 8.0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlCustoMedio FROM Produto WHERE cdProduto = :c"), p), 10.0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlPreco FROM ItePromocao WHERE cdProduto = :c"), p), 11.0);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlAtacado FROM ItePromocao WHERE cdProduto = :c"), p), 11.0);
    EXPECT_EQ(um(QStringLiteral("SELECT dsCodTributacao FROM Produto WHERE cdProduto = :c"), p).toString(), QStringLiteral("Z1"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsSituacaoTributaria FROM Produto WHERE cdProduto = :c"), p).toString(), QStringLiteral("090"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsUnidade FROM Produto WHERE cdProduto = :c"), p).toString(), QStringLiteral("CX"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricaoUnidade FROM Unidade WHERE dsUnidade = 'CX'")).toString(), QStringLiteral("CX."));
    EXPECT_EQ(um(QStringLiteral("SELECT COALESCE(cdFabricante, '') FROM Produto WHERE cdProduto = :c"), p).toString(), QString());
    EXPECT_EQ(um(QStringLiteral("SELECT dsReferencia FROM Produto WHERE cdProduto = :c"), p).toString(), QStringLiteral("C3"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM Produto WHERE cdProduto = :c"), p).toInt(), 10);
    EXPECT_EQ(um(QStringLiteral("SELECT dsTIPO_ITEM FROM Produto WHERE cdProduto = :c"), p).toString(), QStringLiteral("00"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                                   "INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo AND S.cdGrupo = G.cdGrupo "
                                   "WHERE P.cdProduto = :c AND G.nmGrupo = 'CONSUMO' AND S.nmSubGrupo = 'CONSUMO'"), p), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Produto P INNER JOIN ClFiscal F ON F.cdCodigo = P.cdClassificacaoFiscal "
                                   "WHERE P.cdProduto = :c AND F.cdClassificacao = '22030000' AND F.dsPIS = '01' "
                                   "AND F.vlTaxa = 3.65 AND F.nrPIS = 0.65 AND F.nrCOFINS = 3"), p), 1);
    // Two new links: the linked row's GTIN and the registered row's code.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE cdFornecedor = 10")), 3);
    EXPECT_EQ(TCodigoFornecedor::existe(db(), QStringLiteral("10"), QStringLiteral("C3")), QString::number(codigo));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '1' AND dsLancamento = :l AND cdUsuario = 5"),
                    {{"l", QString::number(codigo)}}), 1);
}

// The invoice's unit "CX" registered as "cx" already: the same unit, taken as registered; no second
// unit differing only in case.
TEST_F(CodFornecedorCadastro, UnidadeEmOutraCaixaEAMesma)
{
    zv::teste::insere(db(), QStringLiteral("Unidade"),
                      {{QStringLiteral("dsUnidade"), QStringLiteral("cx")},
                       {QStringLiteral("dsDescricaoUnidade"), QStringLiteral("caixa")},
                       {QStringLiteral("fracionado"), 1}});
    abreForm();
    escolheTributacao(3);
    form->linha = 3;
    mensagens().limpa();
    form->btnConsumo->click();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produto cadastrado e vinculado com sucesso.")});
    const int codigo = form->celula(3, colnf::CodProprio).toInt();
    EXPECT_EQ(um(QStringLiteral("SELECT dsUnidade FROM Produto WHERE cdProduto = :c"), {{"c", codigo}}).toString(), QStringLiteral("cx"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Unidade WHERE zv_fold(dsUnidade) = 'cx'")), 1);
}

// New products need the product registry's right to insert (tag 19 "N"); the right to view the
// receipt's tag is not enough.
TEST_F(CodFornecedorCadastro, CadastrarPedeDireitoDeIncluirProduto)
{
    EstadoLogin().limpaPermissoes();
    m_permissoes = 0;
    permite(19, QStringLiteral("VA"));
    permite(21, QStringLiteral("V"));
    abreForm();
    escolheTributacao(3);
    for (QPushButton* b : {form->btnConsumo, form->btnCadastrarTodos}) {
        SCOPED_TRACE(b->objectName().toStdString());
        mensagens().limpa();
        form->linha = 3;
        b->click();
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_EQ(produtosNovos(), 0);
        EXPECT_EQ(form->celula(3, colnf::CodProprio), NaoVinculado);
    }
}

// A failure after the link was written inside the product's transaction: everything is rolled
// back before the link is looked up, so the row stays unlinked and the failure is reported.
TEST_F(CodFornecedorCadastro, FalhaDesfazAntesDeConferirOVinculo)
{
    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    abreForm();
    escolheTributacao(3);
    mensagens().limpa();
    form->btnConsumo->click();

    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(mensagens().textos().first().startsWith(QStringLiteral("Inclusão cancelada: \r"))) << mensagens().textos().first().toStdString();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Produto cadastrado e vinculado com sucesso.")));
    EXPECT_EQ(form->celula(3, colnf::CodProprio), NaoVinculado);
    EXPECT_TRUE(form->btnConsumo->isVisibleTo(form));
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("1/3"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE codigo = 'C3'")), 0);
    EXPECT_EQ(produtosNovos(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Grupo WHERE nmGrupo = 'CONSUMO'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ClFiscal WHERE cdClassificacao = '22030000'")), 0);
}

// The subgroup "CONSUMO" is the one of the group "CONSUMO": another group's subgroup of that name
// is never used; existing group, subgroup and NCM are reused.
TEST_F(CodFornecedorCadastro, SubgrupoConsumoDoGrupoConsumo)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'BEBIDAS')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (70, 'CONSUMO', 7)"));
    abreForm();
    escolheTributacao(3);
    form->btnConsumo->click();
    const int primeiro = form->celula(3, colnf::CodProprio).toInt();
    ASSERT_GT(primeiro, 2);
    const int grupo = um(QStringLiteral("SELECT cdGrupo FROM Produto WHERE cdProduto = :c"), {{"c", primeiro}}).toInt();
    const int subgrupo = um(QStringLiteral("SELECT cdSubGrupo FROM Produto WHERE cdProduto = :c"), {{"c", primeiro}}).toInt();
    EXPECT_NE(grupo, 7);
    EXPECT_NE(subgrupo, 70);
    EXPECT_EQ(um(QStringLiteral("SELECT cdGrupo FROM SubGrupo WHERE cdSubGrupo = :s"), {{"s", subgrupo}}).toInt(), grupo);

    // A second product of another invoice: the same group, subgroup and classification.
    delete form.data();
    NotaImportada n = nota();
    n.itens[2][colnf::Chave] = n.itens[2][colnf::CodFornecedor] = QStringLiteral("D4");
    abreForm(n);
    escolheTributacao(3);
    form->btnConsumo->click();
    const int segundo = form->celula(3, colnf::CodProprio).toInt();
    ASSERT_GT(segundo, primeiro);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE cdProduto IN (:a, :b) AND cdGrupo = :g AND cdSubGrupo = :s"),
                    {{"a", primeiro}, {"b", segundo}, {"g", grupo}, {"s", subgrupo}}), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ClFiscal WHERE cdClassificacao = '22030000'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Grupo WHERE nmGrupo = 'CONSUMO'")), 1);
}

// The product row of an item: the purchase price is the unit price less the discount per unit,
// the taxation code the chosen one ("01" without one), the CST the item's or the regime's default,
// the barcode the item's GTIN unless "SEM GTIN".
TEST_F(CodFornecedorCadastro, RegistroDoItem)
{
    const struct {
        const char *qtd, *unitario, *desconto, *tributacao, *cst, *regime, *gtin;
        double compra, preco;
        const char *codTributacao, *st, *barras;
    } casos[] = {
        {"1,0000", "10,0000", "2,00", "Z1|18%|0%", "", "N", "SEM GTIN", 8.0, 11.0, "Z1", "090", ""},
        {"10,0000", "5,0000", "2,00", "", "", "S", "7891000000024", 4.8, 5.5, "01", "0900", "7891000000024"},
        {"4,0000", "2,5000", "1,00", "T2|12%|0%", "060", "R", "", 2.25, 2.75, "T2", "060", ""},
        {"3,0000", "7,0000", "0,00", "", "", "", "sem gtin", 7.0, 7.7, "01", "090", ""},
        // A four-decimal price and the default markup: the price at the two decimals the product shows.
        {"1,0000", "2,3456", "0,00", "", "", "", "", 2.35, 2.58, "01", "090", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.qtd) + " " + c.unitario + " " + c.desconto);
        ItemNotaImportada i = item(QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("ITEM"), NaoVinculado,
                                   QString::fromLatin1(c.qtd), QString::fromLatin1(c.unitario));
        i[colnf::vDesc] = QString::fromLatin1(c.desconto);
        i[colnf::TributacaoSaida] = QString::fromLatin1(c.tributacao);
        i[colnf::CST] = QString::fromLatin1(c.cst);
        i[colnf::cEAN] = QString::fromLatin1(c.gtin);
        codfornecedor::OpcoesCadastroItem o;
        o.tpEmpresa = QString::fromLatin1(c.regime);
        const auto r = codfornecedor::registroDoItem(i, o);
        EXPECT_DOUBLE_EQ(r.vlCompra, c.compra);
        EXPECT_NEAR(r.vlPreco, c.preco, 1e-9);
        EXPECT_EQ(r.dsCodTributacao, QString::fromLatin1(c.codTributacao));
        EXPECT_EQ(r.dsSituacaoTributaria, QString::fromLatin1(c.st));
        EXPECT_EQ(r.cdFabricante, QString::fromLatin1(c.barras));
    }
    EXPECT_EQ(codfornecedor::unidadeDoItem(QStringLiteral("M³")), QStringLiteral("M3"));
    EXPECT_EQ(codfornecedor::unidadeDoItem(QStringLiteral("ÇAIXA12")), QStringLiteral("CAIXA1"));
}

// The output taxation check: one row without a taxation is refused; all rows take the model of
// the first row that has one when the user agrees.
TEST_F(CodFornecedorCadastro, TributacaoDeSaidaObrigatoria)
{
    abreForm();
    form->linha = 3;
    form->btnConsumo->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Obrigatório selecionar ICMS de venda dos produtos."));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));

    mensagens().limpa();
    EXPECT_FALSE(form->VerificarTributacaoSaida({}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Obrigatório selecionar ICMS de venda pelo menos um produto."));

    escolheTributacao(2);
    mensagens().limpa();
    mensagens().responde({false});
    EXPECT_FALSE(form->VerificarTributacaoSaida({}));
    EXPECT_TRUE(form->celula(3, colnf::TributacaoSaida).isEmpty());
    EXPECT_TRUE(form->VerificarTributacaoSaida({}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja atribuir Z1|18%|0% para todos os produtos que estão sem o ICMS de venda?"));
    EXPECT_EQ(form->celula(3, colnf::TributacaoSaida), QStringLiteral("Z1|18%|0%"));
    EXPECT_EQ(form->celula(3, colnf::DescricaoPropria), QStringLiteral("CERVEJA LATA 350ML"));
    EXPECT_TRUE(form->celula(1, colnf::TributacaoSaida).isEmpty());
}

// "Cadastrar todos os produtos" registers the unlinked rows in order and stops at a row whose GTIN
// another product carries, which loses its choices.
TEST_F(CodFornecedorCadastro, CadastrarTodosParaNoCodigoDeBarrasRepetido)
{
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = '7891000000017' WHERE cdProduto = 2"));
    NotaImportada n = nota();
    std::swap(n.itens[1], n.itens[2]); // row 2 "C3" without GTIN, row 3 the GTIN of product 2
    abreForm(n);
    escolheTributacao(2);
    escolheTributacao(3);
    mensagens().limpa();
    form->btnCadastrarTodos->click();

    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O código de barras 7891000000017 já está cadastrado no produto: 2-FEIJAO")});
    EXPECT_EQ(form->vSalvaTodos, 1);
    EXPECT_EQ(form->celula(2, colnf::CodProprio), QStringLiteral("3"));
    EXPECT_EQ(form->celula(3, colnf::CodProprio), NaoVinculado);
    EXPECT_TRUE(form->celula(3, colnf::TributacaoSaida).isEmpty());
    EXPECT_EQ(produtosNovos(), 1);
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("2/3"));
    EXPECT_FALSE(form->btbtnImportar->isEnabled());
}

// Another station registered or linked the row's code since the form showed it unlinked:
// "Cadastrar" writes no second product and leaves that link as it is; the row shows the link
// stored, and the user is told another station did it.
TEST_F(CodFornecedorCadastro, CodigoVinculadoPorOutraEstacaoNaoGeraOutroProduto)
{
    abreForm();
    escolheTributacao(3);
    zv::db::executa(outraEstacao(), QStringLiteral("INSERT INTO CodFornecedor (cdFornecedor, codigo, cdProduto) VALUES (10, 'C3', 2)"));
    mensagens().limpa();
    form->btnConsumo->click();

    EXPECT_EQ(produtosNovos(), 0);
    EXPECT_EQ(TCodigoFornecedor::existe(db(), QStringLiteral("10"), QStringLiteral("C3")), QStringLiteral("2"));
    EXPECT_EQ(form->celula(3, colnf::CodProprio), QStringLiteral("2"));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Produto cadastrado e vinculado com sucesso.")));
    EXPECT_TRUE(mensagens().textos().join(QLatin1Char('\n')).contains(QStringLiteral("C3"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
}

} // namespace zv::teste

namespace zv::teste {

// A product master in another database (cloud catalogue): the product, its unit, group and
// promotion row go there; the store's NCM classification, the supplier's link and the event row
// stay in the store's database.
TEST_F(CodFornecedorCadastro, MestreEmOutroBancoGuardaVinculoNaLoja)
{
    const QString nome = QStringLiteral("mestre_codfornecedor");
    {
        zv::db::ParametrosConexao p;
        p.motor = zv::db::Motor::SQLite;
        p.banco = QDir(pasta()).filePath(QStringLiteral("mestre.db"));
        QDir().mkpath(pasta());
        const QSqlDatabase mestre = zv::db::abre(nome, p);
        zv::db::aplicaEsquema(mestre);
        ASSERT_NE(zv::db::identidade(mestre), zv::db::identidade(db()));

        ItemNotaImportada i = nota().itens[2];
        i[colnf::TributacaoSaida] = QStringLiteral("Z1|18%|0%");
        codfornecedor::OpcoesCadastroItem o;
        o.cdFornecedor = QStringLiteral("10");
        o.tpEmpresa = QStringLiteral("R");
        o.usuario = 5;
        o.hoje = QDate(2026, 3, 16);
        const auto r = codfornecedor::cadastraProdutoDoItem(db(), mestre, i, o);

        const zv::db::Parametros c = {{"c", r.cdProduto}};
        EXPECT_EQ(zv::db::escalar(mestre, QStringLiteral("SELECT COUNT(*) FROM Produto WHERE cdProduto = :c"), c).toInt(), 1);
        EXPECT_EQ(zv::db::escalar(mestre, QStringLiteral("SELECT COUNT(*) FROM ItePromocao WHERE cdProduto = :c"), c).toInt(), 1);
        EXPECT_EQ(zv::db::escalar(mestre, QStringLiteral("SELECT COUNT(*) FROM Unidade WHERE dsUnidade = 'CX'")).toInt(), 1);
        EXPECT_EQ(zv::db::escalar(mestre, QStringLiteral("SELECT COUNT(*) FROM ClFiscal")).toInt(), 0);
        EXPECT_EQ(zv::db::escalar(mestre, QStringLiteral("SELECT COUNT(*) FROM CodFornecedor")).toInt(), 0);
        EXPECT_EQ(zv::db::escalar(mestre, QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
        const int ncm = zv::db::escalar(mestre, QStringLiteral("SELECT cdClassificacaoFiscal FROM Produto WHERE cdProduto = :c"), c).toInt();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ClFiscal WHERE cdCodigo = :n AND cdClassificacao = '22030000' "
                                       "AND vlTaxa = 9.25 AND nrPIS = 1.65 AND nrCOFINS = 7.6"), {{"n", ncm}}), 1);
        EXPECT_EQ(TCodigoFornecedor::existe(db(), QStringLiteral("10"), QStringLiteral("C3")), QString::number(r.cdProduto));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '1' AND dsLancamento = :l"),
                        {{"l", QString::number(r.cdProduto)}}), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE cdProduto > 2")), 0);
    }
    QSqlDatabase::removeDatabase(nome);
}

} // namespace zv::teste
