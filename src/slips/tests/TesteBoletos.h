#pragma once
#include "TesteCadastroMenu.h"
#include "Tela.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Currency.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "slips/RegistroBoletos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QDate>
#include <initializer_list>

// A double click on a grid row as the mouse gives it: the press and release of the first click
// make the cell the pressed one, then the double click.
inline void duploCliqueLinha(QAbstractItemView* grade, int linha)
{
    const QModelIndex i = grade->model()->index(linha, 1);
    QWidget* v = grade->viewport();
    const QPoint p = grade->visualRect(i).center();
    QMouseEvent aperta(QEvent::MouseButtonPress, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, v->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &solta);
    zv::teste::duploClique(grade, i);
}

// The slip tests: a test database with the main window and user 7, the slip screens registered,
// and seeds for the store, a bank account, customers and receivable documents.
class TesteBoletos : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        for (const char* item : {"MiBoleto", "miBloquete", "MiBoletos2", "MiBoletos3"})
            registraTela(QString::fromLatin1(item), {});
        zv::boletos::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        // An installation that prints its own slips shows the slip items at login.
        GravaIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraBoletos"), QStringLiteral("S"));
        AdaptaMenuAoLogin(*p);
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
        if (um(QStringLiteral("SELECT COUNT(*) FROM Configuracao")).toInt() == 0)
            sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)"));
        sql(QStringLiteral("UPDATE Configuracao SET dsRazaoSocial = 'LOJA MODELO LTDA', dsCGC = '12345678000190', "
                           "dsEndereco = 'RUA A, 10', dsCidade = 'ARACAJU', dsUf = 'SE' WHERE cdConfiguracao = 1"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (1, 'VENDAS', 'C', 'S')"));
    }

    static zv::Currency r(const char* v) { return zv::Currency::deTexto(QString::fromUtf8(v)); }

    // Runs `passo` as another workstation does: on a connection of its own to the test's database,
    // between this workstation's list load and its action.
    template <class F>
    auto outraEstacao(F&& passo)
    {
        return zv::db::comConexaoAvulsa(QStringLiteral("OutraEstacao"), zv::db::parametrosDe(db().connectionName()),
                                        std::forward<F>(passo));
    }
    // Another workstation settles the instalment in full.
    void outraEstacaoQuita(const QString& documento)
    {
        outraEstacao([&](const QSqlDatabase& outra) {
            zv::db::executa(outra, QStringLiteral("UPDATE Parcela SET vlAmortizado = vlValor, dtPagamento = :d WHERE dsDocumento = :doc"),
                            {{"d", QDate(2026, 3, 16)}, {"doc", documento}});
        });
    }

    // Bradesco 237, agency 1234, carteira 09, account 12345, currency 9; counter = last number issued.
    void contaBradesco(qint64 ultimo = 122)
    {
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, "
                           "ContaCorrente, AgenciaCedente, Especie, cdAgencia, cdMoeda, NossoNumero, sequencialRemessa, "
                           "tpBoleto, vlJuros, vlMulta, semRegistro) VALUES (237, 'BRADESCO', 'PAGÁVEL EM QUALQUER BANCO', "
                           "'N', '09', 'LOJA MODELO LTDA', 'NÃO RECEBER APÓS 30 DIAS', '12345', '1234/12345', 'DM', "
                           "'1234', '9', :n, 0, '', 0.33, 2, 0)"),
            {{"n", ultimo}});
    }
    // The counter of contaBradesco()'s account (a test may add a second account of the bank).
    qint64 contador()
    {
        return um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE cdBanco = 237 AND ContaCorrente = '12345'")).toLongLong();
    }

    void cliente(int codigo, const QString& nome)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:c, :n, 'C', 'S')"),
            {{"c", codigo}, {"n", nome}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (:c, 'RUA DAS FLORES', '15', 'CENTRO', 'ARACAJU', 'SE', '49000000')"),
            {{"c", codigo}});
    }

    struct Parc {
        const char* valor;
        QDate vencimento;
        const char* amortizado = "0";
    };
    // A receivable launch of kind "E" with its instalments, documents lancamento-n.
    void documento(const QString& lancamento, int pessoa, std::initializer_list<Parc> parcelas)
    {
        zv::Currency total;
        for (const Parc& x : parcelas)
            total += r(x.valor);
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dtEmissao, nrParcelas, vlValor, "
                           "vlAcrescimo, vlDesconto) VALUES (:l, :p, 'E', 1, :e, :n, :v, 0, 0)"),
            {{"l", lancamento}, {"p", pessoa}, {"e", QDate(2026, 3, 1)}, {"n", int(parcelas.size())}, {"v", total.paraVariant()}});
        int n = 0;
        for (const Parc& x : parcelas) {
            ++n;
            sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, "
                               "vlAcrescimo, vlDesconto, vlAmortizado, dtVencimento) VALUES (:l, :p, 'E', :d, :n, :v, 0, 0, :a, :venc)"),
                {{"l", lancamento},
                 {"p", pessoa},
                 {"d", QStringLiteral("%1-%2").arg(lancamento).arg(n)},
                 {"n", n},
                 {"v", r(x.valor).paraVariant()},
                 {"a", r(x.amortizado).paraVariant()},
                 {"venc", x.vencimento}});
        }
    }
    // The three open instalments of the checks: 100,00, 50,00 and 25,50.
    void tresParcelas()
    {
        contaBradesco();
        cliente(10, QStringLiteral("MARIA DA SILVA"));
        documento(QStringLiteral("1001"), 10,
                  {{"100", QDate(2026, 4, 10)}, {"50", QDate(2026, 5, 10)}, {"25,50", QDate(2026, 6, 10)}});
    }
};
