#pragma once
#include "PreviaRelatorio.h"
#include "TesteCadastroMenu.h"
#include "frame/forms/GrupoOpcoes.h"
#include "payables/RegistroPagar.h"
#include "payables/comissao/ImpComissao.h"
#include "platform/core/Currency.h"
#include "platform/report/Modelo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

// The commission screen's tests: the main window with its menu on a test database, the payables
// screens registered, and seed helpers for salespeople, customers, products in groups, sales with
// their cash rows and instalments, and returns. Everything happens in May 2024.
class TesteComissao : public TesteCadastroMenu {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        zv::pagar::registraTelas();
        // Posts as typed by the store, in mixed case: the salesperson lists take them in any case.
        insere(u("Cargo"), {{"cdCargo", 1}, {"nmCargo", u("Vendedor")}});
        insere(u("Cargo"), {{"cdCargo", 2}, {"nmCargo", u("Mecânico")}});
        insere(u("Cargo"), {{"cdCargo", 3}, {"nmCargo", u("MOTORISTA")}});
    }

    static QString u(const char* s) { return QString::fromUtf8(s); }
    static QVariant dinheiro(const char* v) { return zv::Currency::deTexto(u(v)).paraVariant(); }
    void insere(const QString& tabela, Valores valores) { zv::teste::insere(db(), tabela, valores); }

    // A person of kind `ser`; with `cidade`, one address row.
    void pessoa(int codigo, const QString& nome, const QString& ser = u("C"), const QString& cidade = {}, double comissao = 0)
    {
        insere(u("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", ser}, {"dsAtivo", u("S")},
                             {"vlComissao", comissao}});
        if (!cidade.isEmpty())
            insere(u("Endereco"), {{"cdPessoa", codigo}, {"dsCidade", cidade}});
    }
    // A member of staff in a role (1 salesperson, 2 mechanic, 3 driver) with an own rate.
    void vendedor(int codigo, const QString& nome, int cargo = 1, double comissao = 0)
    {
        pessoa(codigo, nome, u("U"), {}, comissao);
        insere(u("Funcionario"), {{"cdPessoa", codigo}, {"cdCargo", cargo}, {"nmFuncionario", nome}});
    }
    // A product group with its three rates (cash, instalment, card) and one product in it.
    void grupo(int codigo, const QString& nome, double r1, double r2, double r3, int produto, const QString& tributacao = u("T1"))
    {
        insere(u("Grupo"), {{"cdGrupo", codigo}, {"nmGrupo", nome}, {"vlComissao", r1}, {"vlComissao1", r2}, {"vlComissao2", r3}});
        insere(u("Produto"), {{"cdProduto", produto}, {"nmProduto", nome + u(" ITEM")}, {"cdGrupo", codigo},
                              {"dsCodTributacao", tributacao}});
    }
    // A launch (sale "E", return "G" …) of a customer credited to a salesperson, emitted and
    // effective on `emissao`, with one item line of `produto` for its value.
    void lancamento(const QString& numero, int cliente, const QString& status, int vendedor, const QDate& emissao,
                    const char* valor, const char* comissao, int produto, Valores outros = {})
    {
        insere(u("Lancto"), {{"dsLancamento", numero}, {"cdPessoa", cliente}, {"dsStatus", status}, {"cdComissao", vendedor},
                             {"dtEmissao", emissao}, {"Dt_Efefiva_E_S", emissao}, {"vlValor", dinheiro(valor)},
                             {"vlDesconto", dinheiro("0")}, {"vlAcrescimo", dinheiro("0")}, {"vlComissao", dinheiro(comissao)}});
        for (const auto& [c, v] : outros)
            sql(QStringLiteral("UPDATE Lancto SET %1 = :v WHERE dsLancamento = :l AND dsStatus = :s").arg(c),
                {{"v", v}, {"l", numero}, {"s", status}});
        if (produto)
            itemVenda(numero, cliente, status, produto, 1, zv::Currency::deTexto(u(valor)).paraDouble());
    }
    void itemVenda(const QString& numero, int cliente, const QString& status, int produto, double qtd, double unitario)
    {
        insere(u("IteLcto"), {{"dsLancamento", numero}, {"cdPessoa", cliente}, {"dsStatus", status}, {"cdProduto", produto},
                              {"nrQtd", qtd}, {"vlUnitario", unitario}});
    }
    // A cash row of a launch ("Venda de Produtos" by default) paid by `meio`.
    void caixa(const QString& numero, int cliente, const QString& status, const QDate& data, const char* valor,
               const QString& meio = u("Dinheiro"), const QString& tipo = u("Venda de Produtos"))
    {
        insere(u("Caixa"), {{"dsLancamento", numero}, {"cdPessoa", cliente}, {"dsStatus", status}, {"dtData", data},
                            {"dtEfetiva", QDateTime(data, QTime(10, 0))}, {"vlValor", dinheiro(valor)}, {"dsExtenso", meio},
                            {"dsCaixa", tipo}});
    }
    // An instalment of a launch; paid on `pagamento` when valid.
    void parcela(const QString& numero, int cliente, const QString& status, int n, const char* valor, const QDate& vencimento,
                 const QDate& pagamento = {})
    {
        insere(u("Parcela"), {{"dsLancamento", numero}, {"cdPessoa", cliente}, {"dsStatus", status},
                              {"dsDocumento", QStringLiteral("%1-%2").arg(numero).arg(n)}, {"nrParcelas", n},
                              {"vlValor", dinheiro(valor)}, {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")},
                              {"vlAmortizado", pagamento.isValid() ? dinheiro(valor) : dinheiro("0")},
                              {"dtVencimento", vencimento},
                              {"dtPagamento", pagamento.isValid() ? QVariant(pagamento) : QVariant(QMetaType(QMetaType::QDate))}});
    }

    // Opens the commission screen from its menu item.
    TFrmImpComissao* abre()
    {
        p->show();
        auto* t = abreItem<TFrmImpComissao>("MiComissoes", 46, u("V"));
        zv::teste::processa();
        return t;
    }
    static void escolhe(QComboBox* lista, const QString& texto)
    {
        lista->setCurrentIndex(lista->findText(texto));
        zv::teste::processa();
    }
    static void periodo(QDateEdit* de, QDateEdit* ate, const QDate& inicio, const QDate& fim)
    {
        de->setDate(inicio);
        ate->setDate(fim);
    }
    static void opcao(TGrupoOpcoes* g, int indice)
    {
        g->setItemIndex(indice);
        Q_EMIT g->clicado(indice);
        zv::teste::processa();
    }

    // The previews that one Print opens, in order (each laid out, with a picture of its first page).
    std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> imprime(TFrmImpComissao* t, const QString& foto)
    {
        std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> previas;
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
                auto m = std::make_shared<zv::rel::ModeloPaginas>(v->modelo());
                zv::teste::foto(v, QStringLiteral("%1_%2.png").arg(QString(foto).remove(QStringLiteral(".png"))).arg(previas.size() + 1));
                previas.push_back(m);
                v->accept();
            }
        });
        espera.start();
        t->BtnMdImprimirClick();
        espera.stop();
        return previas;
    }

    // The month of May 2024 with two salespeople:
    //   20 "ANA VENDEDORA" (5 %), 21 "BETO VENDEDOR" (4 %), 22 "CAIO MECANICO" (mechanic),
    //   23 "DIRCEU MOTORISTA" (a driver: in no list);
    //   customers 10 "CLIENTE UM" (ARACAJU) and 11 "CLIENTE DOIS" (no address row);
    //   group 1 "FERRAGENS" (3, 6 and 9 %) with product 100.
    // Sales ("E") with a sale cash row:
    //   V1 ANA to 10 on 10/05: 100,00, commission 5,00, cash;
    //   V2 ANA to 11 on 12/05: 50,00 less 50,00 of discount (net 0), commission 2,00;
    //   V3 BETO to 10 on 13/05: 100,00, commission 4,00;
    //   V4 ANA to 11 on 10/05: 200,00, commission 10,00, on credit: instalment 1 (100,00) paid
    //      on 15/05, instalment 2 due 15/06.
    // Return D1 of customer 10 credited to ANA on 20/05: 30,00 of product 100.
    void cenario()
    {
        vendedor(20, u("ANA VENDEDORA"), 1, 5);
        vendedor(21, u("BETO VENDEDOR"), 1, 4);
        vendedor(22, u("CAIO MECANICO"), 2);
        vendedor(23, u("DIRCEU MOTORISTA"), 3);
        pessoa(10, u("CLIENTE UM"), u("C"), u("ARACAJU"));
        pessoa(11, u("CLIENTE DOIS"));
        grupo(1, u("FERRAGENS"), 3, 6, 9, 100);
        lancamento(u("V1"), 10, u("E"), 20, maio(10), "100", "5", 100);
        caixa(u("V1"), 10, u("E"), maio(10), "100");
        lancamento(u("V2"), 11, u("E"), 20, maio(12), "50", "2", 100, {{u("vlDesconto"), dinheiro("50")}});
        caixa(u("V2"), 11, u("E"), maio(12), "0");
        lancamento(u("V3"), 10, u("E"), 21, maio(13), "100", "4", 100);
        caixa(u("V3"), 10, u("E"), maio(13), "100");
        lancamento(u("V4"), 11, u("E"), 20, maio(10), "200", "10", 100);
        caixa(u("V4"), 11, u("E"), maio(10), "200", u("Vend Prazo"));
        parcela(u("V4"), 11, u("E"), 1, "100", maio(15), maio(15));
        parcela(u("V4"), 11, u("E"), 2, "100", QDate(2024, 6, 15));
        lancamento(u("D1"), 10, u("G"), 20, maio(20), "30", "0", 100);
    }
    static QDate maio(int dia) { return QDate(2024, 5, dia); }
};
