#pragma once
#include "ConsultaTeste.h"
#include "TesteMenuProdutos.h"
#include "domain/produtos/ListaProdutos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/Modelo.h"
#include "platform/report/Visualizador.h"
#include "PreviaRelatorio.h"
#include "products/tela/CdProduto.h"
#include "products/tela/paginas/PaginaEspecificacao.h"
#include "products/tela/paginas/PaginaFormula.h"
#include "products/tela/paginas/PaginaImpressao.h"
#include "products/tela/paginas/PaginaIngredientes.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/tela/paginas/PaginaGeral.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/tela/paginas/PaginaSped.h"
#include "products/tela/paginas/PaginaTributos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>

// The product list's folded search columns are schema steps of the domain.
inline const bool PassosBuscaCdProdutoRegistrados = (zv::dominio::registraPassosBuscaProduto(), true);

// What a screen answers when the user lacks the right.
inline const QString AcessoNegado = QStringLiteral("Acesso Negado!");

namespace zv::teste {

// Picks the item as the user does: the screen reacts to the choice.
inline void escolhe(QComboBox* c, const QString& texto)
{
    c->setCurrentText(texto);
    ASSERT_EQ(c->currentText(), texto);
    Q_EMIT c->activated(c->currentIndex());
    processa();
}

} // namespace zv::teste

// The product screen opened from its menu item in the main window, on a test database with the
// registries a product needs: a supplier (100) with its address, a maker (200), group 1 with
// subgroup 10, ICMS ("T1" goods at 18 %, "S1" a service at 5 %) and ISS codes, CST and CSOSN
// codes, two NCM rows (1 with PIS+COFINS 9,25 %, 2 with none), a service code and the unit "UN".
class TesteCdProduto : public TesteMenuProdutos {
protected:
    void SetUp() override
    {
        TesteMenuProdutos::SetUp();
        EstadoLogin().tpEmpresa = QStringLiteral("N");
        EstadoLogin().MostraPedido = QStringLiteral("S");
        EstadoLogin().liberaEstoqueCadastro = QStringLiteral("N");
        EstadoLogin().ramoAtividade = QStringLiteral("O");
        EstadoLogin().CasasPreco = 2;
        EstadoLogin().dsUf = QStringLiteral("SP");
        mostraJanela();
    }

    void cadastrosBasicos()
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (100, 'DISTRIBUIDORA SOL', 'F', 'S'), "
                           "(200, 'FABRICA LUA', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (100, 'N'), (200, 'S')"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUF, dsCidade) VALUES (100, 'MG', 'UBERABA'), (200, 'SP', 'SANTOS')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'FERRAGENS')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (10, 'PREGOS', 1)"));
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM Aliquotas"));
        sql(QStringLiteral("DELETE FROM CodigoST"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida) "
                           "VALUES ('T1', 'C', 18, 2, 0, 0), ('T2', 'C', 12, 0, 33.3333, 8), ('S1', 'S', 5, 0, 0, 0), "
                           "('II', 'I', 0, 0, 0, 0)"));
        sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('000', 'Tributada integralmente'), "
                           "('060', 'ICMS cobrado anteriormente por ST'), ('0102', 'Tributada pelo Simples sem crédito'), "
                           "('0500', 'ICMS cobrado anteriormente por ST ou antecipação')"));
        sql(QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES ('0100100', 'Parafusos')"));
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, dsPIS, "
                           "dsCOFINS, IdCEST) VALUES (1, '73181500', 'PARAFUSOS', 9.25, 1.65, 7.6, '01 - Operação tributável', "
                           "'01 - Operação tributável', (SELECT MAX(idCEST) FROM TB_CEST)), "
                           "(2, '73170090', 'PREGOS', 0, 0, 0, '04 - Monofásica', '04 - Monofásica', NULL)"));
        sql(QStringLiteral("INSERT INTO clServico (cdAtividade, cdClassificacao) VALUES (5, '1401')"));
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade) VALUES ('UN', 'Unidade')"));
    }

    // Two ICMS codes of the cost and price tests: "T3" at 18 % without FCP and "Z0" at zero.
    void aliquotasDeCusto()
    {
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, vlAliqFCP, nrReducao, "
                           "vlAliquotaReduzida) VALUES ('T3', 'C', 18, 0, 0, 0), ('Z0', 'C', 0, 0, 0, 0)"));
    }

    // The columns of a product on sale: NCM 1, goods ("00"), retail 10,00 and wholesale 9,00 as
    // current and new prices; `extras` adds or replaces columns.
    static QVariantMap aVenda(QVariantMap extras)
    {
        const QVariantMap base{{QStringLiteral("cdClassificacaoFiscal"), 1},
                               {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("00")},
                               {QStringLiteral("vlPreco"), 10.0},
                               {QStringLiteral("vlPrecoNovo"), 10.0},
                               {QStringLiteral("vlAtacado"), 9.0},
                               {QStringLiteral("vlAtacadoNovo"), 9.0}};
        for (auto i = base.cbegin(); i != base.cend(); ++i)
            if (!extras.contains(i.key()))
                extras.insert(i.key(), i.value());
        return extras;
    }

    // A listed product: the product row and its promotion row.
    struct Produto {
        int codigo;
        QString nome;
        QVariantMap extras = {};
        QString promocao = QStringLiteral("N");
    };
    void produto(const Produto& pr)
    {
        QVariantMap v{{QStringLiteral("cdProduto"), pr.codigo},
                      {QStringLiteral("nmProduto"), pr.nome},
                      {QStringLiteral("cdGrupo"), 1},
                      {QStringLiteral("cdSubGrupo"), 10},
                      {QStringLiteral("cdPessoa"), 100},
                      {QStringLiteral("cdPessoa_1"), 200},
                      {QStringLiteral("dsAtivo"), QStringLiteral("S")},
                      {QStringLiteral("dsUnidade"), QStringLiteral("UN")},
                      {QStringLiteral("dsCodTributacao"), QStringLiteral("T1")},
                      {QStringLiteral("dsSituacaoTributaria"), QStringLiteral("000")}};
        for (auto i = pr.extras.cbegin(); i != pr.extras.cend(); ++i)
            v.insert(i.key(), i.value());
        QStringList colunas, marcas;
        for (auto i = v.cbegin(); i != v.cend(); ++i) {
            colunas << i.key();
            marcas << QLatin1Char(':') + i.key();
        }
        zv::db::Consulta q(db(), QStringLiteral("INSERT INTO Produto (%1) VALUES (%2)")
                                     .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (auto i = v.cbegin(); i != v.cend(); ++i)
            q.param(i.key(), i.value());
        q.executa();
        zv::db::Consulta i(db(), QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dsPromocao, "
                                                "dsPromocaoAtacado) VALUES (:c, 3.5, 3.25, :p, 'N')"));
        i.param(QStringLiteral("c"), pr.codigo).param(QStringLiteral("p"), pr.promocao);
        i.executa();
    }

    TFrmCdProduto* abreProdutos(const QString& modos = QStringLiteral("VNAEI"))
    {
        permite(19, modos);
        permite(121, QStringLiteral("V"));
        return abrePeloMenu<TFrmCdProduto>(QStringLiteral("MiProdutos"));
    }

    // Lists in code mode with the text typed, as the user does, and waits for the count.
    void listaPorCodigo(TFrmCdProduto* t, const QString& texto)
    {
        t->CmbConsulta->setCurrentIndex(0);
        t->edtConsulta->clear();
        zv::teste::digita(t->edtConsulta, texto);
        zv::teste::processa();
        t->lista->aguardaContagem();
        zv::teste::processa();
    }
    // Lists in code mode with the text set in the filter and the query refreshed at once.
    void listaJa(TFrmCdProduto* t, const QString& texto)
    {
        t->CmbConsulta->setCurrentIndex(0);
        t->edtConsulta->setText(texto);
        t->lista->AtualizaQryConsulta();
        zv::teste::processa();
    }
    // The screen from its menu item, product `codigo` listed by its code and shown on the data page.
    TFrmCdProduto* mostrando(int codigo)
    {
        TFrmCdProduto* t = abreProdutos();
        if (!t)
            return nullptr;
        listaPorCodigo(t, QString::number(codigo));
        mostra(t, codigo);
        return t;
    }
    // The same, with the product opened for a change.
    TFrmCdProduto* alterando(int codigo = 12)
    {
        TFrmCdProduto* t = mostrando(codigo);
        if (!t)
            return nullptr;
        zv::teste::clica(t->BtnMdAlterar);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
        return t;
    }

    // Shows the product of the list row with that code on the data page.
    void mostra(TFrmCdProduto* t, int codigo) { mostraNaLista(t, QStringLiteral("Código"), codigo); }

    // A field's exit handler run on a typed text, and the text the field shows afterwards.
    struct SaidaDeCampo {
        QLineEdit* campo;
        std::function<void(TFrmCdProduto*)> saida;
        const char* digitado;
        const char* mostrado;
    };
    // A handler of the price or the tax page, as the table of field exits takes it. Called through
    // std::invoke: GCC 12 at -O0 checks the object of `(t->pagina->*h)()` at a wrong address and
    // the sanitized build reports a member access on a bad type there.
    static std::function<void(TFrmCdProduto*)> preco(void (zv::cadprodutos::PaginaPreco::*h)())
    {
        return [h](TFrmCdProduto* t) { std::invoke(h, t->pgPreco); };
    }
    static std::function<void(TFrmCdProduto*)> geral(void (zv::cadprodutos::PaginaGeral::*h)())
    {
        return [h](TFrmCdProduto* t) { std::invoke(h, t->pgGeral); };
    }
    static std::function<void(TFrmCdProduto*)> sped(void (zv::cadprodutos::PaginaSped::*h)())
    {
        return [h](TFrmCdProduto* t) { std::invoke(h, t->pgSped); };
    }
    static std::function<void(TFrmCdProduto*)> tributos(void (zv::cadprodutos::PaginaTributos::*h)())
    {
        return [h](TFrmCdProduto* t) { std::invoke(h, t->pgTributos); };
    }
    static void confereSaidas(TFrmCdProduto* t, std::initializer_list<SaidaDeCampo> casos)
    {
        for (const SaidaDeCampo& c : casos) {
            SCOPED_TRACE(c.campo->objectName().toStdString() + " '" + c.digitado + "'");
            c.campo->setText(QString::fromUtf8(c.digitado));
            c.saida(t);
            EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.mostrado));
        }
    }

    // The first column of a query's rows, as text.
    QStringList colunaDe(const QString& consulta, zv::db::Parametros par = {}) { return zv::teste::primeiraColuna(db(), consulta, par); }
    QVariant um(const QString& consulta, zv::db::Parametros par = {}) { return zv::db::escalar(db(), consulta, par); }
    void sql(const QString& comando, zv::db::Parametros par = {}) { zv::db::executa(db(), comando, par); }

    std::shared_ptr<zv::rel::ModeloPaginas> previa(const std::function<void()>& acao, const QString& foto)
    {
        return zv::teste::previa(acao, foto);
    }
};
