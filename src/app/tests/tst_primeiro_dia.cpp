// A store's first day on a new database, on screen alone, as a store manager plays it at 1366×768:
// the program's start, the administrator's first access and login, the store's settings with its
// city from the official list and the registries the customer's page depends on, the products, the
// supplier's invoice, a cash sale and a sale in three instalments, the first instalment settled, the
// cash screen with a withdrawal, a payable and a walk-in customer's quote. Every row comes from the
// program: its start and its screens.
#include "receipt/tela/MoEntrada.h"
#include "sales/orcamento/FrmOrcamentoC.h"
#include "sales/pagamento/dialogos/formPagamento.h"
#include "sales/pagamento/dialogos/formPagamentoCrediario.h"
#include "sales/pagamento/dialogos/formPagamentoDinheiro.h"
#include "sales/saida/FrmSaidas.h"
#include "cash/caixa/FrmCaixa.h"
#include "payables/pagar/CdPagar.h"
#include "cash/cofre/PaginasSuprimento.h"
#include "receivables/baixa/ReceberParcial.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/receber/ConsultaReceber.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/PedeSenha.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/core/Currency.h"
#include "Tela.h"
#include "TodasAsTelas.h"
#include "TesteModulo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <memory>
#include <deque>
#include <functional>

using namespace zv::teste;
using zv::vendas::TfrmPagamento;
using zv::vendas::TfrmPagamentoCrediario;
using zv::vendas::TfrmPagamentoDinheiro;

namespace {

// Runs `acao` on the top-level window of that name as soon as it is shown (a modal dialog), made
// the active window first, as the desktop makes it once it is up: the platform's activation comes
// later, and keys typed before it would go to the window below (a busy machine sees that happen
// between two keys).
void quandoAbrir(const QString& nome, std::function<void(QWidget*)> acao)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, nome, acao] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == nome) {
                timer->stop();
                timer->deleteLater();
                QApplication::setActiveWindow(w);
                acao(w);
                return;
            }
        }
    });
    timer->start();
}

class PrimeiroDia : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        // The program's start registers its screens and update steps, then applies its schema to the
        // new database.
        registraTodasAsTelas();
        zv::db::aplicaEsquema(db());
        EstadoLogin() = TEstadoLogin();
        m_termina = TFrmPedeSenha::TerminaAplicacao;
        TFrmPedeSenha::TerminaAplicacao = [] {};
        p = new TFormPrincipal;
        MontaMenuPrincipal(*p);
        p->MontaMenuPesquisa();
        p->resize(1366, 768);
        p->show();
        QApplication::setActiveWindow(p);
    }
    void TearDown() override
    {
        if (m_executa)
            TfrmPagamento::executaDialogo() = m_executa;
        delete p;
        LiberaTravaInstancia();
        TFrmPedeSenha::TerminaAplicacao = m_termina;
        EstadoLogin() = TEstadoLogin();
        TesteModulo::TearDown();
    }

    QVariant um(const QString& sql, zv::db::Parametros v = {}) { return zv::db::escalar(db(), sql, v); }
    QString texto(const QString& sql, zv::db::Parametros v = {}) { return um(sql, v).toString(); }
    QString recados() const { return const_cast<PrimeiroDia*>(this)->mensagens().textos().join(QLatin1Char('|')); }

    // Opens a menu item's screen as the user does.
    template <class T = QWidget>
    T* abre(const char* item)
    {
        QAction* a = findChildAcao(QString::fromLatin1(item));
        EXPECT_TRUE(a && a->isEnabled()) << item;
        if (!a)
            return nullptr;
        // The main window has the keyboard again once a dialog is gone, as on the desktop.
        QApplication::setActiveWindow(p);
        a->trigger();
        processa();
        auto* t = qobject_cast<T*>(TelaAberta(QString::fromLatin1(item)));
        EXPECT_NE(t, nullptr) << item;
        return t;
    }
    QAction* findChildAcao(const QString& nome) { return p->findChild<QAction*>(nome); }
    void fecha(QWidget* tela)
    {
        tela->close();
        for (int i = 0; i < 3; ++i) {
            processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    template <class T = QWidget>
    static T* w(QWidget* tela, const char* nome) { return acha<T>(tela, QString::fromLatin1(nome)); }
    static void clicaEm(QWidget* tela, const char* botao)
    {
        auto* b = w<QPushButton>(tela, botao);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled()) << botao;
        clica(b);
        processa();
    }
    static void escreve(QWidget* tela, const char* campo, const QString& valor)
    {
        auto* e = w<QLineEdit>(tela, campo);
        ASSERT_NE(e, nullptr);
        e->clear();
        digita(e, valor);
    }
    static void escolhe(QWidget* tela, const char* combo, const QString& valor)
    {
        auto* c = w<QComboBox>(tela, combo);
        ASSERT_NE(c, nullptr);
        const int i = c->findText(valor);
        ASSERT_GE(i, 0) << combo << ": " << valor.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        processa();
    }

    // The program starts on the new database: nobody is registered, the first access creates the
    // administrator and he logs in.
    void primeiroAcesso()
    {
        ASSERT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Senha")).toInt(), 0);
        quandoAbrir(QStringLiteral("FrmPrimeiroAcesso"), [](QWidget* d) {
            foto(d, QStringLiteral("dia-primeiro-acesso.png"));
            acha<QLineEdit>(d, QStringLiteral("EdtNova"))->setText(QStringLiteral("2468"));
            acha<QLineEdit>(d, QStringLiteral("EdtConfirma"))->setText(QStringLiteral("2468"));
            clica(acha<QPushButton>(d, QStringLiteral("BtnSalvar")));
        });
        AbreLogin(*p);
        processa();
        TFrmPedeSenha* login = FrmPedeSenha;
        ASSERT_NE(login, nullptr);
        login->editUsuario()->setCurrentText(QStringLiteral("ADM"));
        login->EditSenha()->setText(QStringLiteral("2468"));
        tecla(login->EditSenha(), Qt::Key_Return);
        processa();
        ASSERT_EQ(EstadoLogin().nmUsuario, QStringLiteral("ADM")) << recados().toStdString();
    }

    // The store's settings: the company's data; products are entered by their code from the start.
    void configuracao()
    {
        QWidget* t = abre("MiConfigurar");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(w<TGrupoOpcoes>(t, "RGCampo")->ItemIndex(), 0) << "Código do produto";
        clicaEm(t, "BtnMdAlterar");
        escreve(t, "EdtEmpresa", QStringLiteral("MERCADO DO DIA"));
        escreve(t, "EdtRazao", QStringLiteral("MERCADO DO DIA LTDA"));
        escreve(t, "EdtCgc", QStringLiteral("11222333000181"));
        escreve(t, "EdtEndereco", QStringLiteral("RUA DA PRAIA, 10 - CENTRO - (79) 3211-0000"));
        escolhe(t, "CbxEstado", QStringLiteral("SE"));
        // The company's city from the state's official municipalities.
        escolhe(t, "CbxCidade", QStringLiteral("ARACAJU"));
        foto(t, QStringLiteral("dia-configuracao.png"));
        mensagens().limpa();
        clicaEm(t, "BtnMdSalvar");
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << recados().toStdString();
        EXPECT_EQ(texto(QStringLiteral("SELECT nmEmpresa || '|' || Campo_14 FROM Configuracao")), QStringLiteral("MERCADO DO DIA|1"));
        EXPECT_EQ(texto(QStringLiteral("SELECT dsCidade || '|' || dsUF || '|' || CAST(Codigo_Municipio AS VARCHAR(10)) FROM Configuracao")),
                  QStringLiteral("ARACAJU|SE|2800308"));
        EXPECT_EQ(EstadoLogin().campoEntradaProdutos, QStringLiteral("1"));
        fecha(t);
    }

    // A new row on a registry screen: its data page, "Novo", the fields, "Salvar", "Inclusão Ok!".
    void inclui(const char* item, const std::function<void(TFrmMdCadastro*)>& preenche, const char* fotoNome,
                const QString& ok = QStringLiteral("Inclusão Ok!"))
    {
        auto* t = abre<TFrmMdCadastro>(item);
        ASSERT_NE(t, nullptr);
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
        clicaEm(t, "BtnMdNovo");
        ASSERT_EQ(t->Status, TFrmMdCadastro::Novo) << item;
        preenche(t);
        foto(t, QString::fromLatin1(fotoNome));
        mensagens().limpa();
        clicaEm(t, "BtnMdSalvar");
        EXPECT_TRUE(mensagens().contem(ok)) << item << ": " << recados().toStdString();
        fecha(t);
    }

    // The region and the salesman's position the customer's page asks for; its city is one of the
    // official municipalities the new database holds.
    void parametros()
    {
        EXPECT_EQ(texto(QStringLiteral("SELECT dsMunicipio || '|' || dsUF FROM Municipio WHERE cdMunicipio = '2800308'")),
                  QStringLiteral("ARACAJU|SE"));
        inclui("MiRegiao", [](TFrmMdCadastro* t) { escreve(t, "EdtGrupo", QStringLiteral("CENTRO")); }, "dia-regiao.png");
        inclui("MiCargos", [](TFrmMdCadastro* t) { escreve(t, "EdtCargo", QStringLiteral("VENDEDOR")); }, "dia-cargo.png");
        EXPECT_EQ(texto(QStringLiteral("SELECT dsRegiao FROM Regiao")), QStringLiteral("CENTRO"));
        EXPECT_EQ(texto(QStringLiteral("SELECT nmCargo FROM Cargo")), QStringLiteral("VENDEDOR"));
    }

    // The salesman, then the day's customer. A new customer buys in cash only; the manager then
    // changes her to buy on term (the store has a collection type). The walk-in consumer is person
    // 1 from the start, so the first people registered take the codes after it; the customer's
    // city is chosen from the state's list.
    void pessoas()
    {
        inclui("MiFuncio", [](TFrmMdCadastro* t) {
            escreve(t, "EdtNome", QStringLiteral("JOSE VENDEDOR"));
            escolhe(t, "CbxCargo", QStringLiteral("VENDEDOR"));
            escolhe(t, "CbxEstado", QStringLiteral("SE"));
        }, "dia-funcionario.png");
        inclui("MiClientes", [](TFrmMdCadastro* t) {
            auto* vista = w<QCheckBox>(t, "CkVista");
            EXPECT_TRUE(vista->isChecked() && !vista->isEnabled()) << "a new customer buys in cash only";
            escreve(t, "EdtNome", QStringLiteral("MARIA CLIENTE"));
            escreve(t, "MskCpf", QStringLiteral("52998224725"));
            escolhe(t, "CbxEstado", QStringLiteral("SE"));
            escolhe(t, "CbxCidade", QStringLiteral("ARACAJU"));
            escolhe(t, "CbxRegiao", QStringLiteral("CENTRO"));
            escolhe(t, "CbxVendedor", QStringLiteral("JOSE VENDEDOR"));
        }, "dia-cliente.png");
        EXPECT_EQ(texto(QStringLiteral("SELECT dsVista FROM Cliente C JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                                       "WHERE P.nmPessoa = 'MARIA CLIENTE'")),
                  QStringLiteral("S"));
        {
            auto* t = abre<TFrmMdCadastro>("MiClientes");
            ASSERT_NE(t, nullptr);
            digita(w<QLineEdit>(t, "edtConsulta"), QStringLiteral("MARIA"));
            processa();
            t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
            processa();
            ASSERT_EQ(w<QLineEdit>(t, "EdtNome")->text(), QStringLiteral("MARIA CLIENTE"));
            clicaEm(t, "BtnMdAlterar");
            auto* vista = w<QCheckBox>(t, "CkVista");
            ASSERT_TRUE(vista->isEnabled());
            clica(vista);
            processa();
            mensagens().limpa();
            clicaEm(t, "BtnMdSalvar");
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração ok!"))) << recados().toStdString();
            fecha(t);
        }
        EXPECT_EQ(texto(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 1")), QStringLiteral("CONSUMIDOR FINAL"));
        EXPECT_EQ(texto(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 2")), QStringLiteral("JOSE VENDEDOR"));
        EXPECT_EQ(texto(QStringLiteral("SELECT CAST(P.cdPessoa AS VARCHAR(5)) || '|' || C.dsVista || '|' || E.dsCidade || '|' || "
                                       "E.cdMunicipio || '|' || E.dsUf FROM Pessoa P JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                                       "JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.nmPessoa = 'MARIA CLIENTE'")),
                  QStringLiteral("3|N|ARACAJU|2800308|SE"));
    }

    // The store's supplier, a legal person of the same city.
    void fornecedor()
    {
        inclui("MiFornecedores", [](TFrmMdCadastro* t) {
            escreve(t, "EdtNome", QStringLiteral("DISTRIBUIDORA SOL"));
            w<TGrupoOpcoes>(t, "RgPessoaD")->setItemIndex(1);
            processa();
            escreve(t, "MskCgc", QStringLiteral("11222333000262"));
            escreve(t, "EdtRazao", QStringLiteral("DISTRIBUIDORA SOL LTDA"));
            escolhe(t, "CbxEstado", QStringLiteral("SE"));
            escolhe(t, "CbxCidade", QStringLiteral("ARACAJU"));
        }, "dia-fornecedor.png");
        EXPECT_EQ(texto(QStringLiteral("SELECT P.nmPessoa FROM Pessoa P JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa")),
                  QStringLiteral("DISTRIBUIDORA SOL"));
    }

    // What a product needs: its group and sub-group, its NCM, the maker; then the three products
    // of the day, their prices as typed at the counter.
    void produtos()
    {
        inclui("MiGrupos", [](TFrmMdCadastro* t) { escreve(t, "EdtGrupo", QStringLiteral("MERCEARIA")); }, "dia-grupo.png");
        inclui("MiSubGrupo", [](TFrmMdCadastro* t) {
            escolhe(t, "CbGrupo", QStringLiteral("MERCEARIA"));
            escreve(t, "EdtSubGrupo", QStringLiteral("CAFES"));
        }, "dia-subgrupo.png");
        inclui("miClassificacao", [](TFrmMdCadastro* t) {
            escreve(t, "EdtCodigo", QStringLiteral("09012100"));
            escreve(t, "EdtDescricao", QStringLiteral("CAFE TORRADO"));
            escreve(t, "EdtPIS", QStringLiteral("1,65"));
            escreve(t, "EdtCOFINS", QStringLiteral("7,6"));
            escolhe(t, "CbxPis", QStringLiteral("01 - Operação Tributável com Alíquota Básica"));
        }, "dia-ncm.png");
        inclui("MiFornecedores", [](TFrmMdCadastro* t) {
            escreve(t, "EdtNome", QStringLiteral("FABRICA LUA"));
            w<TGrupoOpcoes>(t, "RgPessoaD")->setItemIndex(1);
            processa();
            escreve(t, "MskCgc", QStringLiteral("11444777000161"));
            escreve(t, "EdtRazao", QStringLiteral("FABRICA LUA LTDA"));
            escolhe(t, "CbxEstado", QStringLiteral("SE"));
            escolhe(t, "CbxCidade", QStringLiteral("ARACAJU"));
            w<QCheckBox>(t, "CkbFabricante")->setChecked(true);
        }, "dia-fabricante.png");
        const QString fornecedor = texto(QStringLiteral("SELECT P.cdPessoa FROM Pessoa P WHERE P.nmPessoa = 'DISTRIBUIDORA SOL'"));
        const QString fabricante = texto(QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                                                        "WHERE P.nmPessoa = 'FABRICA LUA' AND F.dsFlag = 'S'"));
        const QString grupo = texto(QStringLiteral("SELECT cdGrupo FROM Grupo WHERE nmGrupo = 'MERCEARIA'"));
        const QString subgrupo = texto(QStringLiteral("SELECT cdSubGrupo FROM SubGrupo WHERE nmSubGrupo = 'CAFES'"));
        ASSERT_FALSE(fabricante.isEmpty() || grupo.isEmpty() || subgrupo.isEmpty()) << recados().toStdString();

        const struct {
            const char* nome;
            const char* custo;
            const char* preco;
            const char* atacado;
        } itens[] = {
            {"CAFE SERGIPANO 250G", "4,10", "7,25", "6,90"},
            {"CAFE SERGIPANO 500G", "11,00", "19,90", "18,90"},
            {"MOEDOR DE CAFE", "800,00", "1.234,56", "1150,00"},
        };
        for (const auto& i : itens) {
            mensagens().responde({false}); // no similar product next
            inclui("MiProdutos", [&](TFrmMdCadastro* t) {
                escreve(t, "EdtDescricao", QString::fromLatin1(i.nome));
                escreve(t, "EdtNotaFiscal", QString::fromLatin1(i.nome));
                escolhe(t, "EdtUnd", QStringLiteral("UN"));
                escreve(t, "CbxCdFornecedor", fornecedor);
                escreve(t, "EdtCdFabricante", fabricante);
                escreve(t, "EdtCdGrupo", grupo);
                escreve(t, "EdtcdSubGrupo", subgrupo);
                // The tax page, as the NCM and the tax codes are chosen there.
                w<QTabWidget>(t, "PgCtrolDadosProdutos")->setCurrentWidget(w(t, "TabSheetInfoTributaria"));
                processa();
                escreve(t, "EdtMercosul", QStringLiteral("09012100"));
                tecla(w(t, "EdtMercosul"), Qt::Key_Tab);
                processa();
                escolhe(t, "CbxTributacao", QStringLiteral("FF"));
                escolhe(t, "CbxST", QStringLiteral("060"));
                escreve(t, "EdtValCompra", QString::fromLatin1(i.custo));
                escreve(t, "EdtValor", QString::fromLatin1(i.preco));
                escreve(t, "EdtVlatacado", QString::fromLatin1(i.atacado));
            }, "dia-produto.png", QStringLiteral("Inclusão ok!\rDeseja cadastrar outro produto semelhante a este?"));
        }
        zv::db::Consulta q(db(), QStringLiteral("SELECT nmProduto, vlPreco FROM Produto ORDER BY cdProduto"));
        q.executa();
        QStringList vistos;
        while (q.proxima())
            vistos << QStringLiteral("%1 %2").arg(q.valor(0).toString(), zv::Currency::deVariant(q.valor(1)).formata());
        EXPECT_EQ(vistos.join(u'|'), QStringLiteral("CAFE SERGIPANO 250G 7,25|CAFE SERGIPANO 500G 19,90|MOEDOR DE CAFE 1.234,56"));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto P JOIN ClFiscal C ON C.cdCodigo = P.cdClassificacaoFiscal "
                                    "WHERE C.cdClassificacao = '09012100'")).toInt(), 3);
    }

    // The supplier's invoice comes in on the receipt screen, item by item through its panel, and
    // is confirmed without its finance: the stock of each product rises by what came.
    void entrada()
    {
        auto* t = abre<TFrmEntradas>("MiEntradas");
        ASSERT_NE(t, nullptr);
        escolhe(t, "CbxNome", QStringLiteral("DISTRIBUIDORA SOL"));
        escreve(t, "EdtLancto", QStringLiteral("4512"));
        escreve(t, "EdtModelo", QStringLiteral("01"));
        escreve(t, "EdtCfop", QStringLiteral("1102"));
        escreve(t, "EdtTotalProdutos", QStringLiteral("1792,00"));
        escreve(t, "EdtTotal", QStringLiteral("1792,00"));
        const struct {
            const char* codigo;
            const char* qtd;
            const char* custo;
        } itens[] = {{"1", "20", "4,10"}, {"2", "10", "11,00"}, {"3", "2", "800,00"}};
        for (const auto& i : itens) {
            mensagens().limpa();
            escreve(t, "EdtCodigo", QString::fromLatin1(i.codigo));
            tecla(t->EdtCodigo, Qt::Key_Return);
            processa();
            // The quantities and prices as the panel holds them; leaving the wholesale price
            // confirms the item.
            for (const char* campo : {"EdtQtdNota", "EdtQtd"})
                w<QLineEdit>(t, campo)->setText(QString::fromLatin1(i.qtd));
            for (const char* campo : {"EdtPCompra", "EdtPrecoEmbalagem"})
                w<QLineEdit>(t, campo)->setText(QString::fromLatin1(i.custo));
            escolhe(t, "CbxUnidadeCompra", QStringLiteral("UN"));
            mensagens().responde({true}); // "Confirma o lançamento desse produto?"
            t->EdtPVenda_A->setFocus();
            processa();
            t->EdtCodigo->setFocus();
            processa();
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma o lançamento desse produto?"))) << i.codigo << ": " << recados().toStdString();
        }
        ASSERT_EQ(t->listaItens.size(), 3) << recados().toStdString();
        foto(t, QStringLiteral("dia-entrada.png"));
        mensagens().limpa();
        mensagens().responde({true, false}); // confirmed, finance later; no conference print
        clicaEm(t, "BtnConfirmar");
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
            << recados().toStdString();
        fecha(t);
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrQtdReal FROM Produto ORDER BY cdProduto"));
        q.executa();
        QStringList estoque;
        while (q.proxima())
            estoque << QString::number(q.valor(0).toDouble());
        EXPECT_EQ(estoque.join(u'|'), QStringLiteral("20|10|2"));
    }

    // A walk-in customer asks for a quote at the counter: the clerk leaves the customer picker on the
    // walk-in consumer, the salesman answers for it, a product and its quantity, the payment text,
    // confirm. The quote is the consumer's, person 1, not the customer registered first.
    void orcamentoDoBalcao()
    {
        auto* t = abre<TFrmOrcamentoC>("MiOrcamentoC");
        ASSERT_NE(t, nullptr);
        escolhe(t, "CbxCliente", QStringLiteral("CONSUMIDOR FINAL"));
        escolhe(t, "CbxNome", QStringLiteral("JOSE VENDEDOR"));
        t->EdtCodigo->setFocus();
        escreve(t, "EdtCodigo", QStringLiteral("1"));
        tecla(t->EdtCodigo, Qt::Key_Return);
        processa();
        t->EdtQtd->setFocus();
        escreve(t, "EdtQtd", QStringLiteral("2"));
        tecla(t->EdtQtd, Qt::Key_Tab);
        processa();
        if (!t->EdtPreco->isReadOnly()) {
            tecla(t->EdtPreco, Qt::Key_Tab);
            processa();
        }
        EXPECT_EQ(t->SgDados->item(0, 1) ? t->SgDados->item(0, 1)->text() : QString(), QStringLiteral("CAFE SERGIPANO 250G"))
            << recados().toStdString();
        escreve(t, "EdtF1", QStringLiteral("DINHEIRO"));
        foto(t, QStringLiteral("dia-orcamento.png"));
        mensagens().limpa();
        mensagens().responde({false}); // no print now
        clicaEm(t, "BitBtn1");
        EXPECT_TRUE(recados().contains(QStringLiteral("Deseja imprimir o orçamento"))) << recados().toStdString();
        EXPECT_EQ(texto(QStringLiteral("SELECT CAST(O.cdCliente AS VARCHAR(5)) || '|' || P.nmPessoa FROM Orcamento O "
                                       "JOIN Pessoa P ON P.cdPessoa = O.cdCliente")),
                  QStringLiteral("1|CONSUMIDOR FINAL"));
        fecha(t);
    }

    // The payment dialog and the dialogs it opens run modally; each is handed to the next step of
    // the script, in order.
    template <typename D>
    void quando(std::function<void(D*)> passo)
    {
        roteiro.push_back([passo](QDialog* d) {
            auto* alvo = qobject_cast<D*>(d);
            ASSERT_NE(alvo, nullptr) << d->objectName().toStdString();
            passo(alvo);
        });
    }

    // One sale on the order screen: the customer through the look-up ("*", his name, Enter), the
    // salesman, the items by code and quantity, then "Confirmar" hands the order to the payment
    // dialog the script fills.
    void venda(const QString& cliente, const QList<std::pair<const char*, const char*>>& itens, const QString& total,
               const std::function<void(TfrmPagamento*)>& paga, const char* fotoNome)
    {
        auto* t = abre<zv::vendas::TFrmSaidas>("MiSaidas");
        ASSERT_NE(t, nullptr);
        clica(w<QAbstractButton>(t, "RgTipoItem1"));
        processa();
        quandoAbrir(QStringLiteral("FormConsultaDados"), [](QWidget* d) {
            auto* filtro = acha<QLineEdit>(d, QStringLiteral("EdtConsulta"));
            digita(filtro, QStringLiteral("MARIA"));
            EXPECT_EQ(filtro->text(), QStringLiteral("MARIA"));
            tecla(filtro, Qt::Key_Return);
            if (d->isVisible()) {
                ADD_FAILURE() << "a consulta não escolheu MARIA";
                d->close();
            }
        });
        tecla(t->EdtCdCliente, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        processa();
        // The main window has the keyboard again once the look-up is gone, as on the desktop.
        QApplication::setActiveWindow(p);
        processa();
        EXPECT_EQ(t->EdtCdCliente->text(), cliente);
        EXPECT_EQ(t->EdtCliente->text(), QStringLiteral("MARIA CLIENTE"));
        escolhe(t, "CbxNome", QStringLiteral("JOSE VENDEDOR"));
        for (const auto& [codigo, qtd] : itens) {
            escreve(t, "EdtCodigo", QString::fromLatin1(codigo));
            tecla(t->EdtCodigo, Qt::Key_Return);
            processa();
            escreve(t, "EdtQtd", QString::fromLatin1(qtd));
            t->EdtCodigo->setFocus();
            processa();
        }
        ASSERT_EQ(t->itens.linhas.size(), itens.size()) << recados().toStdString();
        // The totals as the store reads them, with the thousands point.
        EXPECT_EQ(t->EdtSubTotal->text(), total);
        EXPECT_EQ(t->EdtTotal->text(), total);
        foto(t, QString::fromLatin1(fotoNome));
        mensagens().limpa();
        roteiro.push_back([paga](QDialog* d) {
            auto* f = qobject_cast<TfrmPagamento*>(d);
            ASSERT_NE(f, nullptr) << d->objectName().toStdString();
            paga(f);
        });
        clicaEm(t, "BtnConfirmar");
        EXPECT_TRUE(roteiro.empty()) << recados().toStdString();
        roteiro.clear();
        fecha(t);
    }

    // A cash sale of two small coffees (20,00 handed over) and the grinder in three instalments
    // of the store's collection type.
    void vendas()
    {
        m_executa = TfrmPagamento::executaDialogo();
        TfrmPagamento::executaDialogo() = [this](QDialog* d) {
            if (roteiro.empty()) {
                ADD_FAILURE() << "diálogo inesperado: " << d->objectName().toStdString();
                return 0;
            }
            auto passo = std::move(roteiro.front());
            roteiro.pop_front();
            d->setResult(0);
            passo(d);
            return d->result();
        };
        const QString cliente = texto(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE nmPessoa = 'MARIA CLIENTE'"));
        venda(cliente, {{"1", "2"}}, QStringLiteral("14,50"), [this](TfrmPagamento* f) {
            EXPECT_EQ(f->lblTotal->text(), QStringLiteral("14,50"));
            quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* d) {
                d->edtRecebido->setText(QStringLiteral("20,00"));
                foto(d, QStringLiteral("dia-dinheiro.png"));
                clica(d->btnConfirmar);
            });
            clica(f->btnDinheiro);
            EXPECT_EQ(f->lblTrocoDinheiro->text(), QStringLiteral("5,50"));
            foto(f, QStringLiteral("dia-pagamento-vista.png"));
            clica(f->btnConfirmar);
        }, "dia-venda-vista.png");
        venda(cliente, {{"3", "1"}}, QStringLiteral("1.234,56"), [this](TfrmPagamento* f) {
            quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) {
                EXPECT_EQ(zv::Currency::deTexto(d->edtValor->text()), zv::Currency::deTexto(QStringLiteral("1234,56")))
                    << d->edtValor->text().toStdString();
                d->edtNumParcelas->setText(QStringLiteral("3"));
                d->cbxTipoCobranca->setCurrentIndex(d->cbxTipoCobranca->findText(QStringLiteral("DUPLICATA"), Qt::MatchContains));
                foto(d, QStringLiteral("dia-crediario.png"));
                clica(d->btnConfirmar);
            });
            clica(f->btnCrediario);
            foto(f, QStringLiteral("dia-pagamento-prazo.png"));
            clica(f->btnConfirmar);
        }, "dia-venda-prazo.png");
        TfrmPagamento::executaDialogo() = m_executa;

        zv::db::Consulta q(db(), QStringLiteral("SELECT vlValor, COALESCE(vlAmortizado, 0) FROM Parcela ORDER BY dsLancamento, nrParcelas"));
        q.executa();
        QStringList parcelas;
        while (q.proxima())
            parcelas << zv::Currency::deVariant(q.valor(0)).formata() + u'/' + zv::Currency::deVariant(q.valor(1)).formata();
        EXPECT_EQ(parcelas.join(u' '), QStringLiteral("14,50/14,50 411,52/0,00 411,52/0,00 411,52/0,00")) << recados().toStdString();
        zv::db::Consulta e(db(), QStringLiteral("SELECT nrQtdReal FROM Produto ORDER BY cdProduto"));
        e.executa();
        QStringList estoque;
        while (e.proxima())
            estoque << QString::number(e.valor(0).toDouble());
        EXPECT_EQ(estoque.join(u'|'), QStringLiteral("18|10|1"));
    }

    // Contas a Receber lists the customer's three instalments; the first is settled in cash on the
    // settlement dialog, which writes its receipt.
    void recebimento()
    {
        auto* t = abre<TFrmReceber>("MiReceber");
        ASSERT_NE(t, nullptr);
        t->PgControl->setCurrentWidget(t->TbsLista);
        processa();
        escolhe(t, "CbxOrdem", QStringLiteral("(Todos)"));
        t->RadioGroup1->setItemIndex(0);
        Q_EMIT t->RadioGroup1->clicado(0);
        processa();
        foto(t, QStringLiteral("dia-receber.png"));
        QStringList listadas;
        int linhaPrazo = -1;
        for (int i = 0; i < t->modelo()->rowCount(); ++i) {
            listadas << t->modelo()->valorCampo(i, QStringLiteral("Lançamento")).toString();
            if (linhaPrazo < 0 && zv::Currency::deVariant(t->modelo()->valorCampo(i, QStringLiteral("Valor"))) == zv::Currency::deTexto(QStringLiteral("411,52")))
                linhaPrazo = i;
        }
        EXPECT_EQ(listadas.filter(QStringLiteral("000002")).size(), 3) << listadas.join(u' ').toStdString();
        ASSERT_GE(linhaPrazo, 0);
        auto* lista = w<QTableView>(t, "DBGrdConsulta");
        // A double click follows the press of its first click on the same cell.
        const QModelIndex celula = t->modelo()->index(linhaPrazo, 0);
        const QPoint ponto = lista->visualRect(celula).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, ponto, lista->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                          tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(lista->viewport(), &e);
        }
        duploClique(lista, celula);
        processa();
        quandoAbrir(QStringLiteral("FrmReceberParcial"), [this](QWidget* w) {
            auto* d = static_cast<zv::receber::TFrmReceberParcial*>(w);
            EXPECT_EQ(d->linhas().size(), 3);
            d->marcaLinha(0, true);
            // The cash typed key by key, as the clerk does.
            escreve(d, "EdtDinheiro", QStringLiteral("411,52"));
            EXPECT_EQ(d->EdtDinheiro->text(), QStringLiteral("411,52"));
            foto(d, QStringLiteral("dia-baixa.png"));
            mensagens().responde({false}); // "Deseja imprimir o recibo?"
            clica(d->BtnConfirmar);
            if (d->isVisible()) {
                ADD_FAILURE() << "a baixa não foi confirmada: " << recados().toStdString() << " baixa=" << d->EdtBaixa()->text().toStdString() << " dinheiro=" << d->EdtDinheiro->text().toStdString() << " total=" << d->EdtTotal->text().toStdString();
                d->reject();
            }
        });
        mensagens().limpa();
        mensagens().responde({true}); // "Baixa somente neste lançamento deste devedor?"
        clicaEm(t, "BtnMdBaixa");
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Baixa OK!"))) << recados().toStdString();
        fecha(t);
        EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlAmortizado) FROM Parcela WHERE dsLancamento = '000002'"))),
                  zv::Currency::deTexto(QStringLiteral("411,52")));
        EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT MAX(vlValor) FROM Recibo"))), zv::Currency::deTexto(QStringLiteral("411,52")));
    }

    // The cash screen shows the day's movements: the cash sale and the settled instalment in cash.
    // A withdrawal of 100,00 from the till is made on its page and the totals follow it.
    void caixa()
    {
        auto* t = abre<TFrmCaixa>("MiCaixa");
        ASSERT_NE(t, nullptr);
        const auto valor = [t](const char* campo) { return w<QLineEdit>(t, campo)->text(); };
        foto(t, QStringLiteral("dia-caixa.png"));
        // The cash sale, the term sale and the settled instalment, in cash 14,50 + 411,52.
        const auto totais = [&] {
            return QStringList{valor("edtCredDinheiro"), valor("EdtSangDin"), valor("EdtSaldo"), t->lblTotalCredito->text(),
                               t->lblTotalDebito->text(), t->LblListados->text()}
                .join(u'|');
        };
        EXPECT_EQ(totais(), QStringLiteral("426,02|0,00|426,02|1.660,58|0,00|Listados --> 4"));

        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
        auto* sup = w<zv::caixa::TPaginaSuprimento>(t, "PaginaSuprimento");
        clicaEm(t, "BtnMdNovo");
        sup->RgOpcoes->setItemIndex(1);
        processa();
        escolhe(t, "CbxCaixa", QStringLiteral("ADM")); // the administrator worked the till today
        sup->Edit3->setText(QStringLiteral("100,00"));
        const auto pede = zv::caixa::TPaginaSuprimento::pedeMotivo();
        zv::caixa::TPaginaSuprimento::pedeMotivo() = [](QWidget*, const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("TROCO EXCEDENTE"));
        };
        foto(t, QStringLiteral("dia-sangria.png"));
        mensagens().limpa();
        mensagens().responde({zv::Mensagens::Botao::Cancelar}); // nothing printed
        clicaEm(t, "BtnMdSalvar");
        zv::caixa::TPaginaSuprimento::pedeMotivo() = pede;
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Clique Sim para imprimir em impressora Não Fiscal e Não para impressora comum.")))
            << recados().toStdString();
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
        processa();
        EXPECT_EQ(totais(), QStringLiteral("426,02|100,00|326,02|1.660,58|100,00|Listados --> 5"));
        foto(t, QStringLiteral("dia-caixa-fim.png"));
        fecha(t);
    }

    // The supplier's invoice is paid in two instalments: a payable on Contas a Pagar.
    void contaAPagar()
    {
        auto* t = abre<TFrmPagar>("MiPagar");
        ASSERT_NE(t, nullptr);
        t->PgControl->setCurrentWidget(t->TbsDados);
        processa();
        clicaEm(t, "BtnMdNovo");
        ASSERT_EQ(t->Status, TFrmMdContas::Novo);
        escreve(t, "EdtLancamento", QStringLiteral("4512"));
        const auto preenche = [t](const char* campo, const QString& texto) {
            auto* e = w<QLineEdit>(t, campo);
            e->setFocus();
            processa();
            e->selectAll();
            digita(e, texto);
            w(t, "DtEmissao")->setFocus();
            processa();
        };
        escolhe(t, "CbxCust", QStringLiteral("COMPRA DE MERCADORIA|4"));
        auto* credores = w<QComboBox>(t, "CbxCredDev");
        escolhe(t, "CbxCredDev", credores->itemText(credores->findText(QStringLiteral("DISTRIBUIDORA SOL |"), Qt::MatchStartsWith)));
        preenche("EdtValor", QStringLiteral("1792,00"));
        preenche("EdtQtdPac", QStringLiteral("2"));
        foto(t, QStringLiteral("dia-pagar.png"));
        mensagens().limpa();
        mensagens().responde({false}); // no other document for this creditor
        clicaEm(t, "BtnMdSalvar");
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!  Deseja incluir outro lançamento para este credor?")))
            << recados().toStdString();
        fecha(t);
        zv::db::Consulta q(db(), QStringLiteral("SELECT P.vlValor FROM Parcela P WHERE P.dsLancamento = '4512' AND P.dsStatus = 'A' "
                                                "ORDER BY P.nrParcelas"));
        q.executa();
        QStringList parcelas;
        while (q.proxima())
            parcelas << zv::Currency::deVariant(q.valor(0)).formata();
        EXPECT_EQ(parcelas.join(u' '), QStringLiteral("896,00 896,00")) << recados().toStdString();
    }

    // The items of "Cadastros" and its submenus that open a screen the user may open now, in
    // menu order.
    QStringList itensDosCadastros()
    {
        QStringList nomes;
        std::function<void(QMenu*)> percorre = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->menu())
                    percorre(a->menu());
                else if (a->isVisible() && a->isEnabled() && a->property(ItemMenu::Tela).isValid())
                    nomes << a->objectName();
            }
        };
        auto* cadastros = p->findChild<QMenu*>(QStringLiteral("MiCadastrosMenu"));
        EXPECT_NE(cadastros, nullptr);
        if (cadastros)
            percorre(cadastros);
        return nomes;
    }

    TFormPrincipal* p = nullptr;
    std::function<void()> m_termina;
    std::deque<std::function<void(QDialog*)>> roteiro;
    TfrmPagamento::ExecutaDialogo m_executa;
};

TEST_F(PrimeiroDia, AcessoConfiguracaoECadastrosDeApoioPelasTelas)
{
    primeiroAcesso();
    if (HasFatalFailure())
        return;
    configuracao();
    parametros();
    pessoas();
    fornecedor();
    produtos();
    entrada();
    vendas();
    recebimento();
    caixa();
    contaAPagar();
    orcamentoDoBalcao();
}

// A long day at the back office: every registry window opened from the menu and closed again,
// five rounds, and then the till's supply page with its operator chosen. Screens gone must leave
// nothing behind that a later screen reaches.
TEST_F(PrimeiroDia, JanelasDosCadastrosAbertasEFechadasVariasVezes)
{
    primeiroAcesso();
    if (HasFatalFailure())
        return;
    const QStringList itens = itensDosCadastros();
    EXPECT_GE(itens.size(), 30) << itens.join(u' ').toStdString();
    for (int volta = 0; volta < 5; ++volta) {
        for (const QString& item : itens) {
            SCOPED_TRACE(item.toStdString() + " #" + std::to_string(volta + 1));
            mensagens().limpa();
            QWidget* t = abre(item.toLatin1().constData());
            if (!t)
                continue;
            fecha(t);
            EXPECT_EQ(TelaAberta(item), nullptr);
        }
    }

    auto* t = abre<TFrmCaixa>("MiCaixa");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    auto* sup = w<zv::caixa::TPaginaSuprimento>(t, "PaginaSuprimento");
    ASSERT_NE(sup, nullptr);
    clicaEm(t, "BtnMdNovo");
    escolhe(t, "CbxCaixa", QStringLiteral("ADM"));
    EXPECT_EQ(sup->Edit2->text(), texto(QStringLiteral("SELECT cdPessoa FROM Senha WHERE dsNome = 'ADM'")));
    clicaEm(t, "BtnMdCancelar");
    fecha(t);
}

} // namespace
