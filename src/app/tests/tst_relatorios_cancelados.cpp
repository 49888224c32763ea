// A cancelled document counts in no report: every report of the Reports menu printed over the busy
// store (with a live NF-e, a store-issued entry, a pre-sale and a service order beside its sales,
// returns and goods receipts), then again after a cancelled twin of each of those documents was
// stored beside its live one, as the cancellation leaves it (the launch and its items kept and
// marked, its cash rows, instalments and salesman credit gone; a pre-sale or service order marked
// "C"), and a cancelled line in live documents. Every report prints the same, figure by figure:
// the twins show in no line, no count and no total. The query screens and the financial screens
// likewise show the same after their query. On both engines.
#include "RelatoriosDoMenu.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QSqlRecord>

namespace {

using zv::teste::LojaMovimentada;
using zv::teste::relatorios::diferenca;
using Valores = QList<std::pair<QString, QVariant>>;

QString t(const char* s) { return QString::fromUtf8(s); }

// The rows of a table that the condition picks, each stored again with the changes over its values.
void copia(const QSqlDatabase& db, const QString& tabela, const QString& condicao, const Valores& parametros, const Valores& mudancas)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, condicao));
    for (const auto& [nome, valor] : parametros)
        q.param(nome, valor);
    q.executa();
    QList<Valores> linhas;
    while (q.proxima()) {
        const QSqlRecord r = q.registro();
        Valores v;
        for (int i = 0; i < r.count(); ++i) {
            const auto m = std::find_if(mudancas.begin(), mudancas.end(),
                                        [&](const auto& c) { return c.first.compare(r.fieldName(i), Qt::CaseInsensitive) == 0; });
            if (m != mudancas.end())
                v.append({r.fieldName(i), m->second});
            else if (!r.isNull(i))
                v.append({r.fieldName(i), r.value(i)});
        }
        linhas << v;
    }
    for (const Valores& v : linhas)
        zv::teste::insere(db, tabela, v);
}

// A launch and its items stored again under another number, with the changes over the launch.
void copiaLancamento(const QSqlDatabase& db, const QString& de, const QString& para, const Valores& mudancas, const Valores& mudancasItens = {})
{
    copia(db, t("Lancto"), t("dsLancamento = :L"), {{t("L"), de}}, Valores{{t("dsLancamento"), para}} + mudancas);
    copia(db, t("IteLcto"), t("dsLancamento = :L"), {{t("L"), de}}, Valores{{t("dsLancamento"), para}} + mudancasItens);
}

// What a cancellation leaves of a launch: marked, with its moment.
Valores cancelado() { return {{t("dsCancelado"), t("S")}, {t("dtCancelamento"), QDateTime(QDate(2026, 3, 15), QTime(17, 0))}}; }

// A pre-sale (or, with an object, a service order) of two items in the state given.
void preVenda(const QSqlDatabase& db, int numero, int objeto, const char* estado, const char* situacaoSegundo = "")
{
    zv::teste::insere(db, t("Orcamento"),
                      {{t("nrOrcamento"), numero}, {t("cdPessoa"), 3000}, {t("cdCliente"), 1002}, {t("dsFlag"), t("C")},
                       {t("dtEmissao"), QDate(2026, 3, 9)}, {t("hrHora"), QDateTime(QDate(2026, 3, 9), QTime(10, 30))},
                       {t("nrDesconto"), 0.0}, {t("dsImpresso"), t(estado)}, {t("vlValor"), t("62.8500")}, {t("dsEmUso"), t("N")},
                       {t("nrObjeto"), objeto}, {t("nrOrcamentoDia"), numero}, {t("cdTurno"), 1}, {t("dsFormatacao"), t("1")}});
    const struct {
        int produto;
        double qtd, preco;
        const char* situacao;
    } itens[] = {{5, 3, 17.35, ""}, {8, 2.625, 4.1, situacaoSegundo}};
    int n = 0;
    for (const auto& i : itens)
        zv::teste::insere(db, t("IteOrcamento"),
                          {{t("nrOrcamento"), numero}, {t("cdIteLcto"), ++n}, {t("cdProduto"), i.produto}, {t("nrQtd"), i.qtd},
                           {t("vlPreco"), i.preco}, {t("vlDesconto"), 0.0}, {t("valorDesconto"), 0.0}, {t("dsCFOP"), t("5102")},
                           {t("dsSituacao"), *i.situacao ? QVariant(t(i.situacao)) : QVariant()}});
}

const QString Chave = QStringLiteral("35260311222333000181550010000012341000012345");

// The live documents the sales and receipts of the busy store lack: an NF-e issued by the store,
// a store-issued entry, an open pre-sale and an open service order.
void semeiaVivos(const QSqlDatabase& db)
{
    zv::db::Transacao tr(db);
    copiaLancamento(db, t("V00002"), t("N00001"),
                    {{t("dsModelo"), t("55")}, {t("dsEmitente"), t("P")}, {t("dsSerie"), t("1")}, {t("nrChvAcesso"), Chave}, {t("nrProtocolo"), t("135260000012345")}});
    zv::teste::insere(db, t("Caixa"),
                      {{t("dsLancamento"), t("N00001")}, {t("cdPessoa"), 1001}, {t("dsStatus"), t("E")}, {t("cdPessoa_1"), 3000},
                       {t("dtData"), QDate(2025, 12, 2)}, {t("dtDataHora"), QDateTime(QDate(2025, 12, 2), QTime(9, 15))},
                       {t("dtEfetiva"), QDateTime(QDate(2025, 12, 2), QTime(9, 15))}, {t("vlValor"), t("19.6900")},
                       {t("dsDeb_Cred"), t("C")}, {t("dsExtenso"), t("Dinheiro")}, {t("dsCaixa"), t("Venda de Produtos")},
                       {t("cdTurno"), 1}, {t("cd_Caixa"), t("01")}});
    copiaLancamento(db, t("NF7001"), t("NP7001"),
                    {{t("nrChvAcesso"), QString(Chave).replace(0, 6, t("352601"))}, {t("nrProtocolo"), t("135260000012346")}});
    preVenda(db, 1, 0, "N");
    preVenda(db, 2, 7, "N");
    tr.confirma();
}

// A cancelled twin of each kind of document beside its live one, and a cancelled line in live
// documents of each kind.
void semeiaCancelados(const QSqlDatabase& db)
{
    zv::db::Transacao tr(db);
    copiaLancamento(db, t("V00001"), t("VX0001"), cancelado()); // a sale paid in cash
    copiaLancamento(db, t("V00005"), t("VX0005"), cancelado()); // a sale on credit
    copiaLancamento(db, t("N00001"), t("NX0001"), cancelado() + Valores{{t("nrChvAcesso"), QString(Chave).replace(30, 4, t("9999"))}});
    copiaLancamento(db, t("G00001"), t("GX0001"), cancelado()); // a customer's return
    copiaLancamento(db, t("NF7000"), t("NX7000"), cancelado()); // a goods receipt
    copiaLancamento(db, t("NP7001"), t("NX7001"), cancelado() + Valores{{t("nrChvAcesso"), QString(Chave).replace(0, 8, t("35260199"))}});
    preVenda(db, 3, 0, "C");
    preVenda(db, 4, 7, "C");
    // Lines cancelled in live documents: a sale, an NF-e, a goods receipt, a pre-sale and a service order.
    const struct {
        const char* lancamento;
        int pessoa;
        const char* status;
    } vivos[] = {{"V00003", 1002, "E"}, {"N00001", 1001, "E"}, {"NF7002", 2002, "C"}};
    for (const auto& v : vivos)
        copia(db, t("IteLcto"), t("dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S AND cdIteLcto = '1'"),
              {{t("L"), t(v.lancamento)}, {t("P"), v.pessoa}, {t("S"), t(v.status)}},
              {{t("cdIteLcto"), t("8")}, {t("nrNumeroItem"), t("8")}, {t("dsCancelado"), t("S")}});
    for (int orcamento : {1, 2})
        zv::teste::insere(db, t("IteOrcamento"),
                          {{t("nrOrcamento"), orcamento}, {t("cdIteLcto"), 3}, {t("cdProduto"), 7}, {t("nrQtd"), 1.0},
                           {t("vlPreco"), 45678.9}, {t("vlDesconto"), 0.0}, {t("dsSituacao"), t("C")}});
    tr.confirma();
}

// The numbers of the cancelled twins.
const QStringList Cancelados = {QStringLiteral("VX0001"), QStringLiteral("VX0005"), QStringLiteral("NX0001"),
                                QStringLiteral("GX0001"), QStringLiteral("NX7000"), QStringLiteral("NX7001")};

// A report that lists a cancelled document on purpose, marked, outside its totals: the mark that
// ends its line and the text before the count of the lines listed.
struct ListaMarcados {
    const char* relatorio;
    const char* marca;
    const char* contagem;
};
const ListaMarcados Marcados[] = {
    {"miICMS", "Cancelada", "Listados:"}, // the exit invoices: a cancelled one is listed and marked
};

// The texts without the lines of the cancelled twins that end in the mark, and with the counts
// of the lines listed without them: what the report printed before the twins, when the twins
// add nothing but their marked lines. A twin's line without the mark stays.
QStringList semOsMarcados(QStringList textos, const ListaMarcados& m)
{
    const QString marca = QString::fromUtf8(m.marca), contagem = QString::fromUtf8(m.contagem);
    int tirados = 0;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (textos[i] == contagem && tirados > 0 && i + 1 < textos.size()) {
            textos[i + 1] = QString::number(textos[i + 1].toInt() - tirados);
            tirados = 0;
        }
        if (!Cancelados.contains(textos[i]))
            continue;
        const qsizetype fim = textos.indexOf(marca, i);
        const qsizetype proximo = textos.indexOf(contagem, i);
        if (fim < 0 || (proximo >= 0 && proximo < fim))
            continue;
        textos.remove(i, fim - i + 1);
        --i;
        ++tirados;
    }
    return textos;
}

class RelatoriosCancelados : public zv::teste::relatorios::RelatoriosDoMenu {
protected:
    void SetUp() override
    {
        RelatoriosDoMenu::SetUp();
        semeiaVivos(db());
    }
};

TEST_F(RelatoriosCancelados, NenhumRelatorioContaUmDocumentoCancelado)
{
    // Twice over the same store: what differs between two runs is what a print issues as it
    // prints (the next receipt or slip number), left out of the comparison.
    const auto primeira = imprimeTodos();
    const auto antes = imprimeTodos();
    semeiaCancelados(db());
    const auto depois = imprimeTodos();
    QStringList diferentes;
    for (const auto& [nome, a] : antes) {
        const auto d = depois.find(nome);
        ASSERT_TRUE(d != depois.end()) << nome.toStdString();
        QStringList y = d->second.textos;
        for (const ListaMarcados& m : Marcados)
            if (nome == QLatin1String(m.relatorio))
                y = semOsMarcados(y, m);
        if (const QString dif = diferenca(primeira.at(nome).textos, a.textos, y); !dif.isEmpty())
            diferentes << nome + dif;
    }
    EXPECT_EQ(diferentes.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GE(antes.size(), 50u);
}

// Nor in a query or financial screen: each shows the same, line by line and total by total.
TEST_F(RelatoriosCancelados, NenhumaTelaFinanceiraContaUmDocumentoCancelado)
{
    const auto primeira = mostraTodas();
    const auto antes = mostraTodas();
    semeiaCancelados(db());
    const auto depois = mostraTodas();
    QStringList diferentes;
    for (const auto& [nome, a] : antes) {
        const auto d = depois.find(nome);
        ASSERT_TRUE(d != depois.end()) << nome.toStdString();
        if (zv::teste::relatorios::mostramAsCorridas().contains(nome))
            continue;
        if (const QString dif = diferenca(primeira.at(nome), a, d->second); !dif.isEmpty())
            diferentes << nome + dif;
    }
    EXPECT_EQ(diferentes.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GE(antes.size(), 20u);
}

} // namespace
