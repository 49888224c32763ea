// The generic look-up ("Pesquisar") and the classification look-ups (NCM, service, CEST): what each
// kind lists, the filters, the pick handed back to the caller, Esc handing back nothing, and the
// product screen's NCM field kept when the look-up is given up.
#include "TesteConsultas.h"
#include "products/consulta/ClassificacaoFiscal.h"
#include "products/consulta/ConsultaDados.h"
#include "products/tela/ListaCadastroProdutos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace zv::teste;
using zv::cadprodutos::TClass_Fiscal;
using zv::cadprodutos::TFormConsultaDados;

namespace {

class ConsultaDados : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        // 100 supplier, 200 maker (both from the basic registries); customers, a branch person
        // and an inactive supplier; groups 1 and 2 with their subgroups; product 13 inactive.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'ANA CLIENTE', 'C', 'S'), "
                           "(301, 'BRUNO INATIVO', 'C', 'N'), (302, 'IRMÃ FILIAL', 'I', 'S'), (303, 'FORNECEDOR VELHO', 'F', 'N')"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo, cdPessoa_1) VALUES (300, 3000, 7)"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'BEBIDAS')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (11, 'PARAFUSOS', 1), (20, 'SUCOS', 2)"));
        produto({12, QStringLiteral("PARAFUSO 3MM"), {{QStringLiteral("dsUnidade"), QStringLiteral("CX")}}});
        produto({13, QStringLiteral("PREGO"), {{QStringLiteral("dsAtivo"), QStringLiteral("N")}}});
    }

    // The dialog of a kind, shown (it lists on showing).
    TFormConsultaDados* abre(const QString& tipo, const QString& cdGrupo = {})
    {
        auto* d = new TFormConsultaDados(tipo, p, cdGrupo);
        d->show();
        processa();
        return d;
    }
};

// Each kind: caption, second filter entry, the rows listed with an empty filter and with a name
// or code filter (names begin with the text, case and accents ignored; codes equal).
TEST_F(ConsultaDados, CadaTipoListaSeuCadastro)
{
    struct Caso {
        const char* tipo;
        const char* grupo;
        const char* titulo;
        const char* segunda;
        QStringList todos;
        int modo;
        const char* filtro;
        QStringList filtrados;
    };
    const Caso casos[] = {
        {"Fornecedor", "", "Pesquisar Fornecedores", "Nome", {"100", "200", "303"}, 1, "fab", {"200"}},
        {"Fabricante", "", "Pesquisar Fabricantes", "Nome", {"200"}, 0, "100", {}},
        {"Produto", "", "Pesquisar Produto", "Descrição", {"12"}, 1, "pre", {}},
        {"Grupo", "", "Pesquisar Grupo dos Produtos", "Grupo", {"2", "1"}, 0, "1", {"1"}},
        {"SubGrupo", "1", "Pesquisar Sub Grupo dos Produtos", "Sub Grupo", {"11", "10"}, 1, "  ", {"11", "10"}},
        {"SubGrupo", "2", "Pesquisar Sub Grupo dos Produtos", "Sub Grupo", {"20"}, 0, "10", {}},
        {"Saidas|3", "", "Pesquisar", "Nome", {"300", "301", "100", "200", "303"}, 1, "an", {"300"}},
        {"Saidas|6", "", "Pesquisar", "Nome", {"302"}, 1, "irma", {"302"}},
        {"Saidas|7", "", "Pesquisar", "Nome", {"100", "200"}, 0, "200", {"200"}},
        {"Saidas|0", "", "Pesquisar", "Nome", {"300"}, 1, "b", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        TFormConsultaDados* d = abre(QString::fromUtf8(c.tipo), QString::fromUtf8(c.grupo));
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(d->CmbConsulta->itemText(1), QString::fromUtf8(c.segunda));
        EXPECT_EQ(d->CmbConsulta->currentIndex(), 1);
        EXPECT_EQ(colunaDoModelo(d->AdoQryConsulta), c.todos);
        EXPECT_EQ(d->LblListados->text(), QStringLiteral("Listados -> %1").arg(c.todos.size()));
        d->escolheModo(c.modo);
        digita(d->EdtConsulta, QString::fromUtf8(c.filtro));
        EXPECT_EQ(colunaDoModelo(d->AdoQryConsulta), c.filtrados);
        delete d;
    }
}

// The customer kinds hide the customer's extra columns; supplier returns show only code and name.
TEST_F(ConsultaDados, ColunasDasSaidas)
{
    TFormConsultaDados* d = abre(QStringLiteral("Saidas|1"));
    EXPECT_EQ(d->DBGrid1->columnWidth(1), 322);
    EXPECT_TRUE(d->DBGrid1->isColumnHidden(2));
    EXPECT_TRUE(d->DBGrid1->isColumnHidden(3));
    digita(d->EdtConsulta, QStringLiteral("a"));
    EXPECT_TRUE(d->DBGrid1->isColumnHidden(3)) << "hidden after searching again";
    foto(d, QStringLiteral("ConsultaDados_Saidas.png"));
    delete d;
    d = abre(QStringLiteral("Produto"));
    EXPECT_EQ(d->AdoQryConsulta->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    foto(d, QStringLiteral("ConsultaDados_Produto.png"));
    delete d;
}

// "Código" takes digits only: letters are dropped.
TEST_F(ConsultaDados, CodigoSoDigitos)
{
    TFormConsultaDados* d = abre(QStringLiteral("Fornecedor"));
    d->escolheModo(0);
    digita(d->EdtConsulta, QStringLiteral("2a0b0"));
    EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("200"));
    EXPECT_EQ(colunaDoModelo(d->AdoQryConsulta), QStringList{QStringLiteral("200")});
    delete d;
}

// Enter hands the current row back (code, name and, for products, the unit); Esc hands nothing;
// Enter on an empty list keeps the dialog open.
TEST_F(ConsultaDados, DevolveAEscolhaOuNada)
{
    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<TFormConsultaDados*>(w);
        ASSERT_NE(d, nullptr);
        digita(d->EdtConsulta, QStringLiteral("par"));
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    auto r = zv::cadprodutos::ConsultaDados(QStringLiteral("Produto"), p);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->codigo, QStringLiteral("12"));
    EXPECT_EQ(r->nome, QStringLiteral("PARAFUSO 3MM"));
    EXPECT_EQ(r->unidade, QStringLiteral("CX"));

    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<TFormConsultaDados*>(w);
        ASSERT_NE(d, nullptr);
        tecla(d->EdtConsulta, Qt::Key_Down);
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    r = zv::cadprodutos::ConsultaDados(QStringLiteral("SubGrupo"), p, QStringLiteral("1"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->codigo, QStringLiteral("10")) << "Down moved to the second row";
    EXPECT_EQ(r->nome, QStringLiteral("PREGOS"));

    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<TFormConsultaDados*>(w);
        ASSERT_NE(d, nullptr);
        digita(d->EdtConsulta, QStringLiteral("zzz"));
        tecla(d->EdtConsulta, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "Enter on an empty list does nothing";
        tecla(d->EdtConsulta, Qt::Key_Escape);
    });
    EXPECT_FALSE(zv::cadprodutos::ConsultaDados(QStringLiteral("Fornecedor"), p).has_value());
}

// --- Classification look-ups ---

class Classificacoes : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, dsPIS) "
                           "VALUES (3, '73181600', 'PORCAS', 9.25, 1.65, 7.6, '01 - Operação tributável')"));
        sql(QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES ('0100200', 'Porcas e arruelas')"));
    }
};

// The NCM look-up: "NCM" at opening lists by NCM prefix; each field's label; "%" at the start
// matches anywhere; the rate shown with two decimals; the CEST beside it.
TEST_F(Classificacoes, PesquisaDoNcm)
{
    auto* d = new TClass_Fiscal(p);
    d->show();
    processa();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecione o código da classificação fiscal e press. enter"));
    EXPECT_EQ(d->CbxPesquisa->currentText(), QStringLiteral("NCM"));
    EXPECT_EQ(d->LblMdConsulta->text(), QStringLiteral("Digite o código da classificação fiscal"));
    EXPECT_EQ(colunaDoModelo(d->AdoQryConsulta, 1), (QStringList{"73170090", "73181500", "73181600"}));
    digita(d->EdtConsulta, QStringLiteral("7318"));
    EXPECT_EQ(colunaDoModelo(d->AdoQryConsulta, 1), (QStringList{"73181500", "73181600"}));
    EXPECT_EQ(d->LblListados->text(), QStringLiteral("Listados--> 2"));
    EXPECT_EQ(colunaDoModelo(d->AdoQryConsulta, 3), (QStringList{"0100100", ""}));
    const QModelIndex taxa = d->AdoQryConsulta->index(0, 4);
    EXPECT_EQ(static_cast<QStyledItemDelegate*>(d->DBGrid1->itemDelegateForIndex(taxa))->displayText(taxa.data(), QLocale()),
              QStringLiteral("9,25"));
    EXPECT_TRUE(d->DBGrid1->isColumnHidden(5));
    foto(d, QStringLiteral("Class_Fiscal.png"));

    d->CbxPesquisa->setCurrentIndex(2);
    Q_EMIT d->CbxPesquisa->activated(2);
    processa();
    EXPECT_EQ(d->LblMdConsulta->text(), QStringLiteral("Digite a descrição do NCM"));
    EXPECT_EQ(d->EdtConsulta->text(), QString());
    digita(d->EdtConsulta, QStringLiteral("%ego"));
    EXPECT_EQ(colunaDoModelo(d->AdoQryConsulta, 2), QStringList{QStringLiteral("PREGOS")});
    delete d;
}

// The service and CEST look-ups: their captions, fields and what a pick hands back.
TEST_F(Classificacoes, ServicoECest)
{
    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<zv::cadprodutos::TClass_Servico*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecione o código da classificação do Serviço e press. enter"));
        EXPECT_EQ(d->CbxPesquisa->currentText(), QStringLiteral("Classificação"));
        foto(d, QStringLiteral("Class_Servico.png"));
        digita(d->EdtConsulta, QStringLiteral("14"));
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    auto s = zv::cadprodutos::ConsultaClassificacaoServico(p);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->codigo, QStringLiteral("5"));
    EXPECT_EQ(s->classificacao, QStringLiteral("1401"));

    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<zv::cadprodutos::TfrmListaCEST*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("CEST"));
        EXPECT_EQ(d->LblMdConsulta->text(), QStringLiteral("Digite o código CEST"));
        foto(d, QStringLiteral("frmListaCEST.png"));
        digita(d->EdtConsulta, QStringLiteral("01002"));
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    auto c = zv::cadprodutos::ConsultaCEST(p);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->classificacao, QStringLiteral("0100200"));
    EXPECT_FALSE(c->codigo.isEmpty());

    // Esc in the search field gives up the NCM look-up, not the CEST one.
    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<TClass_Fiscal*>(w);
        ASSERT_NE(d, nullptr);
        tecla(d->CbxPesquisa, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_FALSE(zv::cadprodutos::ConsultaClassificacaoFiscal(p).has_value());
}

// The product screen opened for a change of product `codigo`, on its tax page.
class ClassificacaoDoProduto : public Classificacoes {
protected:
    void SetUp() override
    {
        Classificacoes::SetUp();
        produto({13, QStringLiteral("ARRUELA"), {{QStringLiteral("cdClassificacaoFiscal"), 2}}});
        produto({77, QStringLiteral("INSTALACAO"),
                 {{QStringLiteral("dsCodTributacao"), QStringLiteral("S1")}, {QStringLiteral("cdClassificacaoFiscal"), 5}}});
    }
    TFrmCdProduto* alterando(int codigo)
    {
        TFrmCdProduto* t = mostrando(codigo);
        if (!t)
            return nullptr;
        clica(t->BtnMdAlterar);
        t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
        processa();
        return t;
    }
};

// "*" in the NCM field of the tax page: a pick fills the code, the NCM, the PIS and COFINS rates
// and the PIS situation; giving up (Esc) keeps the product's classification (the save would
// otherwise empty it).
TEST_F(ClassificacaoDoProduto, NcmEscolhidoOuMantido)
{
    TFrmCdProduto* t = alterando(13);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->edtcdclass->text(), QStringLiteral("2"));

    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<TClass_Fiscal*>(w);
        ASSERT_NE(d, nullptr);
        digita(d->EdtConsulta, QStringLiteral("73181600"));
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    tecla(t->EdtMercosul, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(t->edtcdclass->text(), QStringLiteral("3"));
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73181600"));
    EXPECT_EQ(t->Edit9->text(), QStringLiteral("1,65"));
    EXPECT_EQ(t->Edit11->text(), QStringLiteral("7,60"));
    EXPECT_EQ(t->Edit8->text(), QStringLiteral("01"));
    EXPECT_EQ(t->Edit10->text(), QStringLiteral("Operação tributável"));
    EXPECT_TRUE(t->EdtMercosul->hasFocus());

    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<TClass_Fiscal*>(w);
        ASSERT_NE(d, nullptr);
        digita(d->EdtConsulta, QStringLiteral("7317"));
        tecla(d->EdtConsulta, Qt::Key_Escape);
    });
    tecla(t->EdtMercosul, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(t->edtcdclass->text(), QStringLiteral("3")) << "giving up keeps the classification";
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73181600"));
    EXPECT_EQ(t->Edit9->text(), QStringLiteral("1,65"));
}

// With 300 more NCMs than SQLite hands over at once, the look-up counts every one it lists.
TEST_F(ClassificacaoDoProduto, PesquisaDoNcmContaAListaInteira)
{
    sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao) "
                       "SELECT 1000 + i, CAST(84000000 + i AS VARCHAR(8)), 'MAQUINA ' || CAST(i AS VARCHAR(10)) FROM n"));
    const int ncms = um(QStringLiteral("SELECT COUNT(*) FROM ClFiscal")).toInt();
    TFrmCdProduto* t = alterando(13);
    ASSERT_NE(t, nullptr);
    QString listados;
    int linhas = 0;
    noDialogo([&](QWidget* w) {
        auto* d = qobject_cast<TClass_Fiscal*>(w);
        ASSERT_NE(d, nullptr);
        listados = d->LblListados->text();
        linhas = d->AdoQryConsulta->rowCount();
        tecla(d->EdtConsulta, Qt::Key_Escape);
    });
    tecla(t->EdtMercosul, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(linhas, ncms);
    EXPECT_EQ(listados, QStringLiteral("Listados--> %1").arg(ncms));
}

// A service opens the service look-up; giving it up keeps its code.
TEST_F(ClassificacaoDoProduto, ServicoAbreAClassificacaoDeServico)
{
    TFrmCdProduto* t = alterando(77);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->edtcdclass->text(), QStringLiteral("5"));
    bool servico = false;
    noDialogo([&servico](QWidget* w) {
        servico = qobject_cast<zv::cadprodutos::TClass_Servico*>(w) != nullptr;
        tecla(w->findChild<QLineEdit*>(QStringLiteral("EdtConsulta")), Qt::Key_Escape);
    });
    tecla(t->EdtMercosul, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_TRUE(servico);
    EXPECT_EQ(t->edtcdclass->text(), QStringLiteral("5"));
}

} // namespace
