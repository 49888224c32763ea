#include "TesteProdutos.h"
#include "Tela.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "products/tela/ListaCadastroProdutos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zv::cadprodutos;
using namespace zv::teste;

namespace {

// A registry screen that hosts the list as the product screen does (the three hooks), and
// counts the listings it builds.
class TFrmListaProdutos : public TFrmMdCadastro {
public:
    explicit TFrmListaProdutos(const ConfiguracaoListaProdutos& cfg)
    {
        setObjectName(QStringLiteral("FrmListaProdutos"));
        setWindowTitle(QStringLiteral("Cadastro de produtos"));
        lista = new TListaCadastroProdutos(this, cfg);
        defineCampoChave(QStringLiteral("Código"));
    }
    void EdtConsultaChange() override { lista->EdtConsultaChange(); }
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override
    {
        TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
        lista->DBGrid1DrawColumnCell(opcao, indice);
    }

    TListaCadastroProdutos* lista;
    int listagens = 0;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override
    {
        lista->MontaConsulta(consulta, campoFiltro, texto);
        if (!consulta.sql().isEmpty())
            ++listagens;
    }
};

class ListaCadastro : public TesteProdutos {
protected:
    // Products 12, 120, 1234 (inactive), 212, 13 and 5, with what the modes read.
    void semeia()
    {
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18), ('SS', 'S', 5)"));
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsPIS) VALUES (4, '09012100', '01 - Tributável'), "
                           "(5, '22021000', '04 - Monofásica')"));
        sql(QStringLiteral("INSERT INTO ClServico (cdClassificacao) VALUES ('01.07')"));
        const int servico = um(QStringLiteral("SELECT MAX(cdAtividade) FROM ClServico")).toInt();
        produto(12, QStringLiteral("CAFÉ PILÃO 500G"),
                {{"cdFabricante", "7891000000011"}, {"dsReferencia", "Ábc-1"}, {"dsCodTributacao", "01"},
                 {"dsSituacaoTributaria", "000"}, {"cdClassificacaoFiscal", 4}, {"dsMercosul", "09012100"},
                 {"cdCodigoDic", "int-1"}, {"dsProdutoNota", "Café nota"}, {"dsEspecificacao", "Torrado"},
                 {"dsPrateleira", "C1"}, {"cdUnimed", "U1"}, {"vlPreco", 12.5}});
        produto(120, QStringLiteral("Café Melitta"),
                {{"cdFabricante", "200010"}, {"dsReferencia", "abd"}, {"dsCodTributacao", "01"},
                 {"dsSituacaoTributaria", "060"}, {"cdClassificacaoFiscal", 5}, {"dsMercosul", "22021000"},
                 {"cdPessoa", 120}, {"nrQtdContab", 0.0}, {"dsPrateleira", "C2"}, {"vlPreco", 30.0}});
        produto(1234, QStringLiteral("AÇÚCAR UNIÃO"),
                {{"dsAtivo", "N"}, {"dsTIPO_ITEM", "04"}, {"dsReferencia", "ABX"}, {"cdGrupo", 2}, {"cdSubGrupo", 2},
                 {"vlPreco", 4.0}});
        produto(212, QStringLiteral("SERVIÇO DE ENTREGA"),
                {{"dsCodTributacao", "SS"}, {"cdClassificacaoFiscal", servico}, {"dsTIPO_ITEM", "09"}, {"vlPreco", 15.0}});
        produto(13, QStringLiteral("BISCOITO"), {{"cdPessoa_1", 12}, {"vlPreco", 1.0}});
        produto(5, QStringLiteral("SEM PROMOÇÃO"), {}, false); // no promotion row: never listed
        insere(QStringLiteral("CodAdicional"), {{QStringLiteral("cdAdicional"), QStringLiteral("ADIC-1")},
                                                {QStringLiteral("cdProduto"), 12}});
        insere(QStringLiteral("CodAdicional"), {{QStringLiteral("cdAdicional"), QStringLiteral("ADIC-2")},
                                                {QStringLiteral("cdProduto"), 12}});
    }

    QVariant um(const QString& s, zv::db::Parametros p = {}) { return zv::db::escalar(db(), s, p); }

    QList<int> lista(const FiltroListaProdutos& f, int limite = LinhasPaginaCadastroProdutos)
    {
        zv::db::Consulta q(db());
        preparaListaCadastroProdutos(q, db(), f, limite);
        q.executa();
        QList<int> r;
        while (q.proxima())
            r << q.valor(QStringLiteral("Código")).toInt();
        return r;
    }

    TFrmListaProdutos* abre(ConfiguracaoListaProdutos cfg = {})
    {
        m_tela = new TFrmListaProdutos(cfg);
        m_tela->mostra();
        processa();
        return m_tela;
    }
    QList<int> listados()
    {
        QList<int> r;
        for (int i = 0; i < m_tela->ADOQryConsulta->rowCount(); ++i)
            r << m_tela->ADOQryConsulta->record(i).value(QStringLiteral("Código")).toInt();
        return r;
    }
    QString contagem()
    {
        m_tela->lista->aguardaContagem();
        processa();
        return m_tela->lista->LblListados->text();
    }

    TFrmListaProdutos* m_tela = nullptr;
};

} // namespace

TEST_F(ListaCadastro, CadaModoFiltraOrdenaEContaCadaProdutoUmaVez)
{
    semeia();
    struct Caso {
        int modo;
        const char* texto;
        QList<int> codigos;
        int situacao = 1;
        int tipoItem = 12;
        bool semZerado = false;
        bool hospitalar = false;
    };
    const Caso casos[] = {
        {0, "12", {12, 120}},                  // codes as text: 12 finds 12, 120 (1234 is inactive)
        {0, "12", {12, 120, 1234}, 0},         // "Todos"
        {0, "1", {12, 13, 120}},
        {0, "", {12, 13, 120, 212}},
        {0, "%3", {13, 1234}, 0},              // a pattern the user typed
        {1, "cafe", {120, 12}},                // description, case and accents ignored
        {1, "caf%m", {120}},                   // the user's "%" is kept
        {1, "' OR 1=1 --", {}},                // bound, never SQL
        {2, "merc", {13, 120, 12, 212}},       // group name; order group, subgroup, name (folded)
        {2, "bebi", {1234}, 0},
        {3, "789100", {12}},                   // barcode prefix
        {3, "2000100000099", {120}},           // a scale code: its first six characters, exactly
        {3, "200012", {}},                     // six characters, the sixth not "0": a prefix
        {4, "ab", {12, 120}},                  // maker's reference, folded ("Ábc-1", "abd"; "ABX" is inactive)
        {4, "%", {12, 120}},                   // the first search: every active product with a reference
        {5, "ss", {212}},                      // ECF tax code
        {6, "06", {120}},                      // CST
        {7, "12", {13, 12, 212}},              // supplier 12 only, not 120; by description
        {7, "120", {120}},
        {8, "12", {13}},                       // maker 12
        {9, "0901", {12}},                     // NCM
        {10, "04", {120}},                     // PIS/COFINS CST of the classification
        {11, "INT", {12}},                     // internal reference
        {12, "café n", {12}},                  // invoice description
        {13, "ADIC", {12}},                    // two additional codes, listed once
        {14, "torr", {12}},
        {15, "c", {12, 120}},                  // shelf
        {0, "", {12, 13, 120, 212}, 1, 12, false},
        {0, "", {1234}, 2},                    // "Inativos"
        {0, "", {212}, 0, 9},                  // item type "09"
        {0, "2", {212}, 0, 9},                 // the filters hold in every range of codes
        {0, "1", {1234}, 2, 4},
        {0, "", {12, 13, 212}, 1, 12, true},   // without zero stock
        {12, "u1", {12}, 1, 12, false, true},  // hospital: Unimed code
        {20, "c2", {120}, 1, 12, false, true}, // hospital: shelf
        {18, "ADIC-2", {12}, 1, 12, false, true},
    };
    for (const Caso& c : casos) {
        FiltroListaProdutos f;
        f.modo = c.modo;
        f.texto = QString::fromUtf8(c.texto);
        f.situacao = c.situacao;
        f.tipoItem = c.tipoItem;
        f.semEstoqueZerado = c.semZerado;
        f.hospitalar = c.hospitalar;
        EXPECT_EQ(lista(f), c.codigos) << c.modo << " " << c.texto;
        EXPECT_EQ(contaListaCadastroProdutos(db(), f), c.codigos.size()) << c.modo << " " << c.texto;
    }
}

// A barcode typed with a backslash finds the barcode that holds it, alike on both engines (on
// PostgreSQL the backslash escaped the next character: "55\\1" listed 5510).
TEST_F(ListaCadastro, CodigoDeBarrasComBarraInvertidaComoDigitado)
{
    semeia();
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdFabricante = :b WHERE cdProduto = 12"), {{"b", QStringLiteral("55\\10")}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdFabricante = '5510' WHERE cdProduto = 13"));
    FiltroListaProdutos f;
    f.modo = 3;
    f.texto = QStringLiteral("55\\1");
    f.situacao = 1;
    f.tipoItem = 12;
    EXPECT_EQ(lista(f), QList<int>{12});
    EXPECT_EQ(contaListaCadastroProdutos(db(), f), 1);
}

// Barcodes and additional codes with letters are found by the text typed in either case, the same
// rows in the same order on both engines (PostgreSQL's LIKE kept the case); barcodes alike but for
// case come by product code. Digits, "%", "_" and the scale code work as before; the count agrees.
TEST_F(ListaCadastro, CodigosComLetrasEmQualquerCaixa)
{
    semeia();
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = 'ABCDEF1' WHERE cdProduto = 212"));
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = 'AbcDef1' WHERE cdProduto = 1234"));
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = 'abcdef2' WHERE cdProduto = 13"));
    insere(QStringLiteral("CodAdicional"), {{QStringLiteral("cdAdicional"), QStringLiteral("XYZ-001")}, {QStringLiteral("cdProduto"), 212}});
    insere(QStringLiteral("CodAdicional"), {{QStringLiteral("cdAdicional"), QStringLiteral("xyz-002")}, {QStringLiteral("cdProduto"), 13}});
    const struct {
        int modo;
        const char* texto;
        QList<int> codigos;
    } casos[] = {
        {3, "abcdef", {212, 1234, 13}},
        {3, "ABCDEF", {212, 1234, 13}},
        {3, "aBcDeF1", {212, 1234}},
        {3, "ABCDEF2", {13}},
        {3, "abcde_2", {13}},          // the user's "_" is a wildcard
        {3, "789100", {12}},           // digits as before
        {3, "2000100000099", {120}},   // a scale code: its first six characters
        {13, "xyz", {13, 212}},        // by description
        {13, "XYZ-00", {13, 212}},
        {13, "Xyz-002", {13}},
        {13, "x_z", {13, 212}},
        {13, "adic-1", {12}},
    };
    for (const auto& c : casos) {
        FiltroListaProdutos f;
        f.modo = c.modo;
        f.texto = QString::fromUtf8(c.texto);
        f.situacao = 0;
        EXPECT_EQ(lista(f), c.codigos) << c.modo << " " << c.texto;
        EXPECT_EQ(lista(f, 1), c.codigos.first(1)) << c.modo << " " << c.texto;
        EXPECT_EQ(contaListaCadastroProdutos(db(), f), c.codigos.size()) << c.modo << " " << c.texto;
        EXPECT_EQ(contaListaCadastroProdutos(db(), f, LimiteContagemCadastroProdutos), c.codigos.size()) << c.modo << " " << c.texto;
    }
}

// A product whose group, subgroup, maker or promotion row is missing (or whose key is empty) is
// neither listed nor counted, in every mode, whatever path the list or the count takes.
TEST_F(ListaCadastro, ProdutoSemLinhaExigidaNaoEListadoNemContado)
{
    semeia();
    produto(31, QStringLiteral("CAFÉ SEM GRUPO"), {{"cdGrupo", 99}, {"dsReferencia", "ab-31"}, {"dsPrateleira", "C3"}});
    produto(32, QStringLiteral("CAFÉ SEM SUBGRUPO"), {{"cdSubGrupo", 99}, {"dsReferencia", "ab-32"}, {"dsPrateleira", "C3"}});
    produto(33, QStringLiteral("CAFÉ SEM FABRICANTE"), {{"cdPessoa_1", 99}, {"dsReferencia", "ab-33"}, {"dsPrateleira", "C3"}});
    produto(34, QStringLiteral("CAFÉ GRUPO VAZIO"), {{"cdGrupo", QVariant()}, {"dsReferencia", "ab-34"}, {"dsPrateleira", "C3"}});
    produto(35, QStringLiteral("CAFÉ SEM PROMOÇÃO"), {{"dsReferencia", "ab-35"}, {"dsPrateleira", "C3"}}, false);
    produto(36, QStringLiteral("CAFÉ COMPLETO"), {{"dsReferencia", "ab-36"}, {"dsPrateleira", "C3"}});
    struct Caso {
        int modo;
        const char* texto;
        QList<int> codigos;
    };
    const Caso casos[] = {
        {0, "3", {36}},          {0, "", {12, 13, 36, 120, 212}}, {1, "cafe", {36, 120, 12}},
        {2, "merc", {13, 36, 120, 12, 212}}, {4, "ab", {36, 12, 120}}, {4, "%", {36, 12, 120}},
        {15, "c3", {36}},        {7, "12", {13, 36, 12, 212}},    {8, "11", {36, 120, 12, 212}},
    };
    for (const Caso& c : casos) {
        FiltroListaProdutos f;
        f.modo = c.modo;
        f.texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(lista(f), c.codigos) << c.modo << " " << c.texto;
        EXPECT_EQ(contaListaCadastroProdutos(db(), f), c.codigos.size()) << c.modo << " " << c.texto;
    }

    // On the screen: a supplier's products in description order, and their count.
    abre();
    m_tela->CmbConsulta->setCurrentIndex(7);
    digita(m_tela->edtConsulta, QStringLiteral("12"));
    processa();
    EXPECT_EQ(listados(), (QList<int>{13, 36, 12, 212}));
    EXPECT_EQ(contagem(), QStringLiteral("Listados--> 4"));
    foto(m_tela, QStringLiteral("lista_produtos_fornecedor.png"));
}

// The internal reference mode lists in the order of the internal reference, whatever the maker's
// reference says.
TEST_F(ListaCadastro, ReferenciaInternaNaOrdemDaPropria)
{
    semeia();
    sql(QStringLiteral("UPDATE Produto SET cdCodigoDic = 'INT-0', dsReferencia = 'ZZZ' WHERE cdProduto = 13"));
    FiltroListaProdutos f;
    f.modo = 11;
    f.texto = QStringLiteral("int");
    EXPECT_EQ(lista(f), (QList<int>{13, 12}));
    EXPECT_EQ(contaListaCadastroProdutos(db(), f), 2);
}

// Additional codes that thousands of rows begin with are found walking the products in
// description order: the same products, in the same order, each once, as for a rare beginning.
TEST_F(ListaCadastro, CodigoAdicionalComecoComumOuRaro)
{
    semeia();
    sql(QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8400) "
                       "INSERT INTO CodAdicional (cdAdicional, cdProduto) "
                       "SELECT 'ZZ' || CAST(i AS VARCHAR(10)), CASE WHEN i % 2 = 0 THEN 12 ELSE 13 END FROM n"));
    const struct {
        const char* texto;
        QList<int> codigos;
    } casos[] = {{"Z", {13, 12}}, {"ZZ1", {13, 12}}, {"ZZ8400", {12}}, {"ZZ9", {13, 12}}, {"ADIC-1", {12}}, {"Y", {}}};
    for (const auto& c : casos) {
        FiltroListaProdutos f;
        f.modo = 13;
        f.texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(lista(f), c.codigos) << c.texto;
        EXPECT_EQ(contaListaCadastroProdutos(db(), f), c.codigos.size()) << c.texto;
        // The screen's capped count: thousands of codes of two products are still two products.
        EXPECT_EQ(contaListaCadastroProdutos(db(), f, LimiteContagemCadastroProdutos), c.codigos.size()) << c.texto;
    }
    // A product whose only code comes after thousands of the others' is counted too.
    insere(QStringLiteral("CodAdicional"), {{QStringLiteral("cdAdicional"), QStringLiteral("ZZZ")}, {QStringLiteral("cdProduto"), 212}});
    FiltroListaProdutos f;
    f.modo = 13;
    f.texto = QStringLiteral("Z");
    EXPECT_EQ(contaListaCadastroProdutos(db(), f, LimiteContagemCadastroProdutos), 3);
    EXPECT_EQ(lista(f), (QList<int>{13, 12, 212}));
}

TEST_F(ListaCadastro, ColunasDaListaEOSeuConteudo)
{
    semeia();
    FiltroListaProdutos f;
    f.modo = 0;
    f.situacao = 0;
    zv::db::Consulta q(db());
    preparaListaCadastroProdutos(q, db(), f, 10);
    q.executa();
    QMap<int, QSqlRecord> linhas;
    while (q.proxima())
        linhas[q.valor(QStringLiteral("Código")).toInt()] = q.registro();
    ASSERT_EQ(linhas.size(), 5);
    const QSqlRecord r = linhas[12];
    // Aliases as the screen reads them, on both engines.
    for (const char* campo : {"Código", "Descrição", "CodBarras", "Fabricante", "Grupo", "nmSubGrupo", "PrecoVenda",
                              "PromocaoVarejo", "Tipo_Item", "Indicador_Produção", "São_Lucas", "nrQtdatAcarejo",
                              "dsIcmsAntecipado", "Red_Icms_Compra"})
        EXPECT_GE(r.indexOf(QString::fromUtf8(campo)), 0) << campo;
    EXPECT_EQ(r.value(QStringLiteral("Fabricante")).toString(), QStringLiteral("INDÚSTRIA PILÃO"));
    EXPECT_EQ(r.value(QStringLiteral("Grupo")).toString(), QStringLiteral("MERCEARIA"));
    EXPECT_EQ(r.value(QStringLiteral("nmSubGrupo")).toString(), QStringLiteral("CAFES"));
    EXPECT_TRUE(r.value(QStringLiteral("dsIcmsAntecipado")).isNull());
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Red_Icms_Compra")).toDouble(), 0);
    // The NCM column: the classification's code for goods, the service code for a service.
    EXPECT_EQ(r.value(QStringLiteral("dsMercosul")).toString(), QStringLiteral("09012100"));
    EXPECT_EQ(linhas[212].value(QStringLiteral("dsMercosul")).toString(), QStringLiteral("01.07"));
}

TEST_F(ListaCadastro, OrdemPorColunaSoDaListaBranca)
{
    semeia();
    FiltroListaProdutos f;
    f.modo = 0;
    f.ordem = QStringLiteral("PrecoVenda");
    EXPECT_EQ(lista(f), (QList<int>{13, 12, 212, 120}));
    f.ordem = QStringLiteral("Fabricante"); // a joined column: maker 12 "DISTRIBUIDORA SUL" first
    EXPECT_EQ(lista(f).first(), 13);
    // Modes that keep their own order.
    f.modo = 10;
    f.texto = QStringLiteral("0");
    f.ordem = QStringLiteral("PrecoVenda");
    EXPECT_EQ(lista(f), (QList<int>{120, 12})); // by description, not by price

    // A name outside the list's columns never reaches the SQL.
    EXPECT_TRUE(colunaOrdenavel(QStringLiteral("PrecoVenda")));
    for (const char* nome : {"nmProduto; DELETE FROM Produto", "P.vlPreco", "1", "", "dsNomeBusca"})
        EXPECT_FALSE(colunaOrdenavel(QString::fromLatin1(nome))) << nome;
    f.modo = 0;
    f.ordem = QStringLiteral("1; DELETE FROM Produto");
    zv::db::Consulta q(db());
    EXPECT_THROW(preparaListaCadastroProdutos(q, db(), f, 10), zv::Erro);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto")).toInt(), 6);
}

TEST_F(ListaCadastro, ModoCodigoDigitando12MostraContagemEInativosEmVermelho)
{
    semeia();
    abre();
    auto* t = m_tela;
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Referência Fábrica"));
    EXPECT_EQ(t->CmbConsulta->count(), 16);
    EXPECT_EQ(t->CmbConsulta->itemText(6), QStringLiteral("CST ICMS"));
    t->lista->RGAtvInatv->setItemIndex(0); // "Todos"
    t->CmbConsulta->setCurrentIndex(0);
    digita(t->edtConsulta, QStringLiteral("1a2")); // only digits in the code mode
    processa();
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("12"));
    EXPECT_EQ(listados(), (QList<int>{12, 120, 1234}));
    EXPECT_EQ(contagem(), QStringLiteral("Listados--> 3"));

    // The inactive product's cells are red, the others are not.
    for (int linha = 0; linha < 3; ++linha) {
        QStyleOptionViewItem o;
        o.palette.setColor(QPalette::Text, Qt::black);
        t->DBGrid1DrawColumnCell(o, t->ADOQryConsulta->index(linha, 1));
        EXPECT_EQ(o.palette.color(QPalette::Text) == QColor(Qt::red), listados()[linha] == 1234) << linha;
    }
    // The grid: default order of the visible columns, titles, the hidden ones.
    QHeaderView* h = t->DBGrid1->horizontalHeader();
    const QSqlRecord r = t->ADOQryConsulta->record();
    EXPECT_EQ(h->logicalIndex(0), r.indexOf(QStringLiteral("Código")));
    EXPECT_EQ(h->logicalIndex(2), r.indexOf(QStringLiteral("CodBarras")));
    EXPECT_EQ(h->logicalIndex(28), r.indexOf(QStringLiteral("dsIcmsAntecipado")));
    EXPECT_EQ(t->ADOQryConsulta->headerData(r.indexOf(QStringLiteral("dsIcmsAntecipado")), Qt::Horizontal).toString(),
              QStringLiteral("ICMS Antecipado"));
    EXPECT_TRUE(t->DBGrid1->isColumnHidden(r.indexOf(QStringLiteral("dsAtivo"))));
    EXPECT_FALSE(t->DBGrid1->isColumnHidden(r.indexOf(QStringLiteral("PrecoVenda"))));
    foto(t, QStringLiteral("produtos-lista.png"));

    // A title click sorts by that column; the barcode mode waits for six characters.
    Q_EMIT h->sectionClicked(r.indexOf(QStringLiteral("PrecoVenda")));
    processa();
    EXPECT_EQ(listados(), (QList<int>{1234, 12, 120}));
    const int antes = t->listagens;
    t->CmbConsulta->setCurrentIndex(3);
    t->edtConsulta->clear();
    digita(t->edtConsulta, QStringLiteral("78912"));
    processa();
    EXPECT_EQ(t->listagens, antes);
    EXPECT_EQ(listados(), (QList<int>{1234, 12, 120}));
}

// The quantity columns show every decimal a quantity has, at least the list's own ("#0.000" for
// the stock, "#0.00" for the maximum) and the configured ones: 12345,678 is not 12345,68.
TEST_F(ListaCadastro, QuantidadesComTodasAsCasas)
{
    EstadoLogin().CasasQtd = 2;
    semeia();
    sql(QStringLiteral("UPDATE Produto SET nrQtdContab = 12345.678, nrQtdMinima = 1, nrQtdMaxima = 3 WHERE cdProduto = 12"));
    abre();
    auto* t = m_tela;
    t->lista->RGAtvInatv->setItemIndex(0);
    t->CmbConsulta->setCurrentIndex(0);
    digita(t->edtConsulta, QStringLiteral("12"));
    processa();
    ASSERT_EQ(listados().value(0), 12);
    const QSqlRecord r = t->ADOQryConsulta->record();
    const auto celula = [&](const char* coluna) {
        QStyleOptionViewItem o;
        t->DBGrid1DrawColumnCell(o, t->ADOQryConsulta->index(0, r.indexOf(QString::fromLatin1(coluna))));
        return o.text;
    };
    EXPECT_EQ(celula("Estoque"), QStringLiteral("12345,678"));
    EXPECT_EQ(celula("QtdMaxima"), QStringLiteral("3,00"));
    EXPECT_EQ(celula("QtdMinima"), QStringLiteral("1,000"));
}

TEST_F(ListaCadastro, PesquisaOtimizadaEsperaOFimDaDigitacao)
{
    semeia();
    ConfiguracaoListaProdutos cfg;
    cfg.pesquisaOtimizada = true;
    abre(cfg);
    auto* t = m_tela;
    t->CmbConsulta->setCurrentIndex(1);
    const int antes = t->listagens;
    digita(t->edtConsulta, QStringLiteral("caf"));
    processa();
    EXPECT_EQ(t->listagens, antes); // nothing listed while typing
    EXPECT_TRUE(t->lista->TimerRealizarPesquisa->isActive());
    EXPECT_EQ(t->lista->TimerRealizarPesquisa->interval(), 500);
    QMetaObject::invokeMethod(t->lista->TimerRealizarPesquisa, "timeout");
    processa();
    EXPECT_EQ(t->listagens, antes + 1); // one listing for the pause
    EXPECT_EQ(listados(), (QList<int>{120, 12}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ListaCadastro, ListaCresceAoRolarENaoRelistaQuandoNadaFalta)
{
    muitos(1000, 450);
    abre();
    auto* t = m_tela;
    t->CmbConsulta->setCurrentIndex(0);
    t->edtConsulta->clear();
    t->lista->AtualizaQryConsulta();
    processa();
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 200);
    // The loaded rows until the count (on its own thread) answers.
    const QString rotulo = t->lista->LblListados->text();
    EXPECT_TRUE(rotulo == QStringLiteral("Listados--> 200+") || rotulo == QStringLiteral("Listados--> 450")) << qPrintable(rotulo);
    // The count answered before the user scrolls: a count arriving while he waits at the end grows
    // the list by itself, which would make the pages below depend on the thread's timing.
    t->lista->aguardaContagem();
    processa();

    // Reaching the end of the loaded rows reads the next page, the current row staying where it was.
    t->DBGrid1->setCurrentIndex(t->ADOQryConsulta->index(150, 0));
    const int primeiras = t->listagens;
    QScrollBar* barra = t->DBGrid1->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    const auto fim = [&] {
        barra->setValue(barra->maximum());
        processa();
    };
    fim();
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 400);
    EXPECT_EQ(t->listagens, primeiras + 1);
    EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), 1150);
    EXPECT_EQ(contagem(), QStringLiteral("Listados--> 450"));
    fim();
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 450);
    EXPECT_EQ(listados().last(), 1449);
    const int listagens = t->listagens;
    fim();
    t->BtnMdUltimoClick(); // the last row reached again
    processa();
    EXPECT_EQ(t->listagens, listagens);
    EXPECT_EQ(t->lista->LblListados->text(), QStringLiteral("Listados--> 450"));

    // A new filter starts from the first page again.
    t->lista->RGAtvInatv->setItemIndex(0);
    t->lista->AtualizaQryConsulta();
    processa();
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 200);
}

// The capped count stops past its cap; the screen's label always gives the whole count, also past
// the cap, and the list still grows page by page. Capped or not, a product missing a required row
// is never counted, whatever path the mode's count takes.
TEST_F(ListaCadastro, ContagemParaAlemDoLimiteEContaSoOsListados)
{
    const int limite = LimiteContagemCadastroProdutos;
    muitos(10000, limite + 150);
    struct Caso {
        int modo;
        const char* texto;
    };
    const Caso casos[] = {{0, ""}, {0, "1"}, {1, "item 1"}, {2, "merc"}, {4, "%"}, {8, "11"}, {13, "7"}};
    sql(QStringLiteral("UPDATE Produto SET dsReferencia = 'R' || CAST(cdProduto AS VARCHAR(10))"));
    sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) SELECT '78' || CAST(cdProduto AS VARCHAR(10)), "
                       "cdProduto FROM Produto"));
    const auto filtro = [](const Caso& c) {
        FiltroListaProdutos f;
        f.modo = c.modo;
        f.texto = QString::fromUtf8(c.texto);
        return f;
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(contaListaCadastroProdutos(db(), filtro(c)), limite + 150) << c.modo << " " << c.texto;
        EXPECT_EQ(contaListaCadastroProdutos(db(), filtro(c), limite), limite + 1) << c.modo << " " << c.texto;
    }

    // On the screen: the cap, and the list still grows.
    abre();
    m_tela->CmbConsulta->setCurrentIndex(0);
    m_tela->lista->AtualizaQryConsulta();
    processa();
    EXPECT_EQ(contagem(), QStringLiteral("Listados--> %1").arg(limite + 150));
    EXPECT_EQ(m_tela->lista->total(), std::optional<int>(limite + 150));
    m_tela->resize(1000, 420);
    processa();
    foto(m_tela, QStringLiteral("lista_produtos_contagem_limite.png"));
    QScrollBar* barra = m_tela->DBGrid1->verticalScrollBar();
    barra->setValue(barra->maximum());
    processa();
    EXPECT_EQ(m_tela->ADOQryConsulta->rowCount(), 2 * LinhasPaginaCadastroProdutos);
    EXPECT_EQ(m_tela->lista->LblListados->text(), QStringLiteral("Listados--> %1").arg(limite + 150));

    // 151 products lose a required row: the rest, under the cap, are counted exactly.
    sql(QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto BETWEEN 10000 AND 10049"));
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 99 WHERE cdProduto BETWEEN 10050 AND 10099"));
    sql(QStringLiteral("UPDATE Produto SET cdSubGrupo = NULL WHERE cdProduto BETWEEN 10100 AND 10149"));
    sql(QStringLiteral("UPDATE Produto SET cdPessoa_1 = 99 WHERE cdProduto = :ultimo"), {{"ultimo", 10000 + limite + 149}});
    for (const Caso& c : casos) {
        EXPECT_EQ(contaListaCadastroProdutos(db(), filtro(c)), limite - 1) << c.modo << " " << c.texto;
        EXPECT_EQ(contaListaCadastroProdutos(db(), filtro(c), limite), limite - 1) << c.modo << " " << c.texto;
    }
    m_tela->lista->AtualizaQryConsulta();
    processa();
    EXPECT_EQ(contagem(), QStringLiteral("Listados--> %1").arg(limite - 1));
}

// The group mode walks groups, subgroups and descriptions: equal names keep apart by code, a
// product's subgroup need not belong to its group, and a product without an existing subgroup is
// never listed. Every page is the start of the whole order, so growing the list only adds rows.
TEST_F(ListaCadastro, ModoGrupoOrdenaPorGrupoSubgrupoEDescricaoEmPaginas)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (3, 'MERCADO'), (4, 'MERCEARIA'), (5, 'LIMPEZA')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES "
                       "(3, 'ACUCAR', 2), (4, 'CAFES', 4), (5, 'BISCOITOS', NULL)"));
    struct Item {
        int cd;
        const char* nome;
        int grupo;
        QVariant subgrupo;
        const char* ativo = "S";
    };
    const Item itens[] = {
        {21, "ARROZ", 4, 1},     {22, "FEIJÃO", 1, 3},          {23, "AZEITE", 1, 1},
        {24, "BOLACHA", 1, 4},   {25, "CAFÉ", 3, 5},            {26, "DOCE", 1, 1},
        {27, "SEM SUBGRUPO", 1, QVariant()},                    {28, "SUBGRUPO INEXISTENTE", 1, 99},
        {29, "LIMPEZA X", 5, 1}, {30, "azeite", 1, 1},          {31, "AAA INATIVO", 1, 1, "N"},
    };
    for (const Item& i : itens)
        produto(i.cd, QString::fromUtf8(i.nome),
                {{"cdGrupo", i.grupo}, {"cdSubGrupo", i.subgrupo}, {"dsAtivo", QString::fromLatin1(i.ativo)}});

    struct Caso {
        const char* texto;
        int situacao;
        QList<int> codigos;
    };
    const Caso casos[] = {
        // MERCADO / BISCOITOS; MERCEARIA 1 / ACUCAR, CAFES 1 (AZEITE and azeite by code), CAFES 4;
        // MERCEARIA 4 / CAFES 1.
        {"merc", 1, {25, 22, 23, 30, 26, 24, 21}},
        {"MÉRC", 0, {25, 22, 31, 23, 30, 26, 24, 21}},
        {"", 1, {29, 25, 22, 23, 30, 26, 24, 21}},
        {"mercea", 2, {31}},
        {"bebidas", 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        FiltroListaProdutos f;
        f.modo = 2;
        f.texto = QString::fromUtf8(c.texto);
        f.situacao = c.situacao;
        EXPECT_EQ(lista(f), c.codigos);
        EXPECT_EQ(contaListaCadastroProdutos(db(), f), c.codigos.size());
        for (int limite = 1; limite < c.codigos.size(); ++limite)
            EXPECT_EQ(lista(f, limite), c.codigos.first(limite)) << limite;
    }

    // A column the user sorts by replaces the walk.
    sql(QStringLiteral("UPDATE Produto SET vlPreco = 100 - cdProduto"));
    FiltroListaProdutos f;
    f.modo = 2;
    f.texto = QStringLiteral("merc");
    f.ordem = QStringLiteral("PrecoVenda");
    EXPECT_EQ(lista(f), (QList<int>{30, 26, 25, 24, 23, 22, 21}));

    // On SQLite the first codes come along the indexes in the list's order, without sorting the
    // match (the order is sorted only for the page's rows, outside K).
    if (emPostgres())
        return;
    f.ordem.clear();
    zv::db::Consulta q(db());
    preparaListaCadastroProdutos(q, db(), f, LinhasPaginaCadastroProdutos);
    QSqlQuery plano(db()); // the statement's own text and values
    ASSERT_TRUE(plano.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql()));
    const QVariantList valores = q.query().boundValues();
    for (qsizetype i = 0; i < valores.size(); ++i)
        plano.bindValue(int(i), valores[i]);
    ASSERT_TRUE(plano.exec()) << plano.lastError().text().toStdString();
    QMap<int, int> pai;
    QMap<int, QString> passo;
    while (plano.next()) {
        pai[plano.value(0).toInt()] = plano.value(1).toInt();
        passo[plano.value(0).toInt()] = plano.value(3).toString();
    }
    QStringList dentroDeK;
    for (auto i = passo.begin(); i != passo.end(); ++i)
        for (int p = pai.value(i.key()); p != 0; p = pai.value(p))
            if (passo.value(p).endsWith(QLatin1String(" K"))) {
                dentroDeK << i.value();
                break;
            }
    const QString texto = dentroDeK.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QLatin1String("ix_Produto_grupo_lista"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("TEMP B-TREE"))) << texto.toStdString();
    // The page's columns are joined to those codes, not the codes looked up per joined product.
    QString primeiroLaco;
    for (auto i = passo.begin(); i != passo.end() && primeiroLaco.isEmpty(); ++i)
        if (pai.value(i.key()) == 0 && (i.value().startsWith(QLatin1String("SCAN ")) || i.value().startsWith(QLatin1String("SEARCH "))))
            primeiroLaco = i.value();
    EXPECT_EQ(primeiroLaco, QStringLiteral("SCAN K"));
}
