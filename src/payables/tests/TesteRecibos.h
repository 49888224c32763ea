/*
 * Prepares all that a receipt is printed from: store data, the logged-in user, both clocks and
 * settled or open entries. lancamento writes a paid entry with its receipt and cash rows and hands
 * back the receipt number, with which a test can ask for the printout. emAberto leaves an
 * instalment unpaid for tests that settle it themselves. impressoraDeTeste points the printer
 * command at a script that keeps a copy of the printed text. That command and the clocks outlive
 * the database, so TearDown resets them.
 */
#pragma once
#include "PreviaRelatorio.h"
#include "TesteCadastroMenu.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "payables/RegistroPagar.h"
#include "payables/recibos/ReciboLancamento.h"
#include "platform/core/Currency.h"
#include "platform/core/Pastas.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QFile>

// The receipt tests: the store's configuration, the payables screens registered, the run date
// 31/03/2024, user 7 (employee "JOSE CAIXA"), cost types 1 (payable, kind "D") and 2 (receivable,
// kind "C"), and the rows an expense or revenue entry writes, through the domain stores.
class TesteRecibos : public TesteCadastroMenu {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        zv::pagar::registraTelas();
        // Store data as kept in the configuration; the session fields set below are a separate
        // source for the name and the city.
        zv::configuracao::gravaColunas(db(), {{u("nmEmpresa"), u("LOJA MODELO LTDA")}, {u("dsCGC"), u("12345678000190")},
                                              {u("dsInscricao"), u("2701")}, {u("dsEndereco"), u("RUA DAS FLORES, 10")},
                                              {u("dsCidade"), u("ARACAJU")}, {u("dsUf"), u("SE")},
                                              {u("dsRazaoSocial"), u("LOJA MODELO COMERCIO LTDA")}});
        EstadoLogin().cdUsuario = u("7");
        EstadoLogin().nmEmpresa = u("LOJA MODELO LTDA");
        // The session's city ends in a comma and the configured one does not, so a printed line
        // shows which of the two it came from.
        EstadoLogin().dsCidade = u("ARACAJU,");
        zv::db::Relogio::fixaDataExecucao(QDate(2024, 3, 31));
        // Two days after the run date, so a date on the receipt tells which clock was read.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 4, 2), QTime(10, 30)));
        // User 7 needs both rows, the person and the employee; lancamento also records 7 as the
        // operator of its cash rows.
        insere(u("Pessoa"), {{"cdPessoa", 7}, {"nmPessoa", u("JOSE CAIXA")}, {"Ser", u("U")}, {"dsAtivo", u("S")}});
        insere(u("Funcionario"), {{"cdPessoa", 7}, {"nmFuncionario", u("JOSE CAIXA")}});
        // lancamento and emAberto rely on these codes: 1 for the payable side, 2 for the
        // receivable side.
        insere(u("TpLancto"), {{"cdTipo", 1}, {"dsCusto", u("Despesas gerais")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
        insere(u("TpLancto"), {{"cdTipo", 2}, {"dsCusto", u("Receitas diversas")}, {"dsStatus", u("C")}, {"dsAtivo", u("S")}});
    }
    void TearDown() override
    {
        // Undoes impressoraDeTeste. The setting is kept in an ini file and not in the test
        // database, so it would otherwise reach the next test.
        GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), QString());
        // Removes the printed text so that a later test cannot read it as its own.
        QFile::remove(zv::pastas::arquivo(u("Texto.txt")));
        zv::db::Relogio::libera();
        TesteCadastroMenu::TearDown();
    }

    static QString u(const char* s) { return QString::fromUtf8(s); }
    static zv::Currency moeda(const char* v) { return zv::Currency::deTexto(u(v)); }
    void insere(const QString& tabela, Valores valores) { zv::teste::insere(db(), tabela, valores); }

    // A person with its document and one address; `fisica` chooses CPF or CNPJ.
    void pessoa(int codigo, const QString& nome, bool fisica, const QString& documento, const QString& razao = {})
    {
        // Existir and the document table must agree: "F" goes with P_Fisica and its dsCPF, "J"
        // with P_Juridica and its CGC. `razao` is used for a company only.
        insere(u("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", u("F")}, {"dsAtivo", u("S")},
                             {"Existir", fisica ? u("F") : u("J")}});
        if (fisica)
            insere(u("P_Fisica"), {{"cdPessoa", codigo}, {"dsCPF", documento}});
        else
            insere(u("P_Juridica"), {{"cdPessoa", codigo}, {"CGC", documento}, {"nmRazao", razao}});
        insere(u("Endereco"), {{"cdPessoa", codigo}, {"nmLogradouro", u("RUA B")}, {"dsBairro", u("CENTRO")},
                               {"dsCidade", u("ARACAJU")}, {"dsUf", u("SE")}, {"dsCEP", u("49000000")}});
    }

    // One means of payment: the text for the cash row's dsExtenso and the amount with a decimal
    // comma.
    struct Meio {
        const char* extenso;
        const char* valor;
    };
    // The rows an entry settled at once writes: the launch ("A" expense of cost type 1, "B" revenue
    // of cost type 2) with one settled instalment, its receipt and item, and one cash row per means
    // ("D" paid, "C" received). Answers the receipt number.
    int lancamento(const QString& lanc, int cdPessoa, bool receita, std::initializer_list<Meio> meios, const QString& obs = {})
    {
        // `receita` picks the whole set: "B", cost type 2 and "C" for revenue, "A", cost type 1
        // and "D" for an expense.
        const QString status = receita ? u("B") : u("A");
        // Means of "30,00" and "20,00" give a launch, an instalment and a receipt of 50,00, and
        // two cash rows of 30,00 and 20,00. An empty list gives a zero total and no cash row.
        zv::Currency total;
        for (const Meio& m : meios)
            total += moeda(m.valor);
        const QDate data(2024, 3, 31);
        // Launch, instalment, receipt and cash rows are written under one transaction, confirmed
        // at the end.
        zv::db::Transacao tr(db());
        insere(u("Lancto"), {{"dsLancamento", lanc}, {"cdPessoa", cdPessoa}, {"dsStatus", status}, {"dtEmissao", data},
                             {"nrParcelas", 1}, {"vlValor", total.paraVariant()}, {"cdTipo", receita ? 2 : 1}});
        // Settled in both senses: the amortised value equals the full value and the payment date
        // is set.
        insere(u("Parcela"), {{"dsLancamento", lanc}, {"cdPessoa", cdPessoa}, {"dsStatus", status}, {"nrParcelas", 1},
                              {"dsDocumento", lanc}, {"vlValor", total.paraVariant()}, {"vlAmortizado", total.paraVariant()},
                              {"dsObservacao", obs}, {"vlAcrescimo", 0}, {"vlDesconto", 0}, {"dtVencimento", data},
                              {"dtPagamento", data}});
        // The receipt comes before its item and the cash rows, since both carry its number. The
        // fourth argument is the person for revenue and the fixed code 1 for an expense.
        const int nr = TDAOBaixaParcela::insereRecibo(db(), cdPessoa, data, receita ? cdPessoa : 1, total, QString());
        TDAOBaixaParcela::ItemRecibo item;
        item.nrRecibo = nr;
        item.dsLancamento = lanc;
        item.dsDocumento = lanc;
        item.vlPagamento = total;
        item.dtEmissaoDoc = data;
        item.cdPessoa = cdPessoa;
        item.dsStatus = status;
        TDAOBaixaParcela::insereItemRecibo(db(), item);
        // One row per means, all tied to the same receipt, so their sum equals its total.
        for (const Meio& m : meios) {
            TDAOBaixaParcela::LinhaCaixa c;
            c.dsLancamento = lanc;
            c.cdPessoa = cdPessoa;
            c.dsStatus = status;
            c.cdOperador = 7;
            c.dtData = data;
            c.nrRecibo = nr;
            c.vlValor = moeda(m.valor);
            c.dsDebCred = receita ? u("C") : u("D");
            c.dsExtenso = u(m.extenso);
            c.dsCaixa = receita ? u("Recebimento de Contas") : u("Pagamento de Contas");
            c.dtEfetiva = QDateTime(data, QTime(0, 0));
            c.cdTurno = u("1");
            TDAOBaixaParcela::insereCaixa(db(), c);
        }
        tr.confirma();
        return nr;
    }
    // An open instalment of `cdPessoa`: a payable ("A", cost type 1) or a receivable ("B", cost type 2).
    void emAberto(const QString& lanc, int cdPessoa, bool pagar, const char* valor)
    {
        // `pagar` runs opposite to the `receita` flag of lancamento: true here means the expense
        // side, "A".
        const QString status = pagar ? u("A") : u("B");
        insere(u("Lancto"), {{"dsLancamento", lanc}, {"cdPessoa", cdPessoa}, {"dsStatus", status},
                             {"dtEmissao", QDate(2024, 3, 1)}, {"nrParcelas", 1}, {"vlValor", moeda(valor).paraVariant()},
                             {"cdTipo", pagar ? 1 : 2}});
        // Open because nothing is amortised and no payment date is written. It falls due on
        // 30/04/2024, after the run date, so it is not overdue. Launch "500" gets document
        // "500-1/1".
        insere(u("Parcela"), {{"dsLancamento", lanc}, {"cdPessoa", cdPessoa}, {"dsStatus", status}, {"nrParcelas", 1},
                              {"dsDocumento", lanc + u("-1/1")}, {"vlValor", moeda(valor).paraVariant()},
                              {"vlAmortizado", 0}, {"vlAcrescimo", 0}, {"vlDesconto", 0}, {"dtVencimento", QDate(2024, 4, 30)}});
    }

    // The counter printer copies Texto.txt to "recebido.txt"; answers that file's path.
    QString impressoraDeTeste()
    {
        const QString script = zv::pastas::arquivo(u("imprime.sh"));
        const QString recebido = zv::pastas::arquivo(u("recebido.txt"));
        // A copy left by an earlier printout would pass for a new one, so the file's presence
        // afterwards shows that the command ran.
        QFile::remove(recebido);
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // "$1" is the path handed to the script when it is run; only %1 is replaced here, by the
        // target. Both are quoted so that paths with spaces stay whole.
        f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\n").arg(recebido).toUtf8());
        // Closing writes out the buffered text before anything can run the script.
        f.close();
        // A newly written file is not executable, and the command is the script's own path, so the
        // owner's execute right has to be added.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The stored command includes quotation marks, so a folder name with spaces stays part of
        // one path.
        GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), u("\"") + script + u("\""));
        return recebido;
    }
};
