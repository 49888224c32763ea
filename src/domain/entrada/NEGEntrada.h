/*
 * Gives callers a single static, stateless entry point for goods-receipt work. Apart from the two
 * helpers at the top, each method passes its arguments on unchanged and hands back what the store
 * returns, so a bool here is the store's own answer and nothing is caught or added on the way. The
 * class sets no order of calls, and none of its save methods runs verificaValores itself.
 */
#pragma once
#include "domain/entrada/ConversaoCST.h"
#include "domain/entrada/DAOEntrada.h"

// The goods-receipt persistence as the screens call it: every operation forwards to the TDAOEntrada
// operation of the same name (see DAOEntrada.h for the save protocol and the transaction).
class TNEGEntrada {
public:
    // The store's own CST or CSOSN for an item of the supplier's NF-e (no database access).
    static QString getConversaoCST(const QString& meuRegime, const QString& cstXML, zv::Currency permisaoCredito)
    {
        return zv::dominio::conversaoCST(meuRegime, cstXML, permisaoCredito);
    }
    // The receipt's numbers checked before the save's transaction starts (see TEntrada::verificaValores).
    static void verificaValores(const TEntrada& Nota) { Nota.verificaValores(); }
    // A caller that leaves out dsStatusGravado still sends one: the default is built here and
    // passed explicitly, so a default declared in TDAOEntrada has no effect through this path.
    static bool excluirEntrada(const TEntrada& Nota, const QString& dsStatusGravado = {})
    {
        return TDAOEntrada::excluirEntrada(Nota, dsStatusGravado);
    }
    // Takes the launch's fields one by one instead of a TEntrada, so the caller must pass the
    // values that belong to the same receipt as the lots; nothing here compares them.
    static bool salvarLotes(const QList<TLoteRecebido>& lotes, const QString& dsLancamento, int cdPessoa,
                            const QString& dsStatus, int casasQtd)
    {
        return TDAOEntrada::salvarLotes(lotes, dsLancamento, cdPessoa, dsStatus, casasQtd);
    }
    static bool salvarLancamentoEntrada(const TEntrada& Nota) { return TDAOEntrada::salvarLancamentoEntrada(Nota); }
    static bool salvarItensEntrada(const TEntrada& Nota) { return TDAOEntrada::salvarItensEntrada(Nota); }
    static bool substituirEntrada(const TEntrada& Nota, const QString& dsStatusGravado = {})
    {
        return TDAOEntrada::substituirEntrada(Nota, dsStatusGravado);
    }
    static bool salvarIteLcto(const TEntrada& Nota, int I) { return TDAOEntrada::salvarIteLcto(Nota, I); }
    static bool salvarLogEntrada(const TEntrada& Nota) { return TDAOEntrada::salvarLogEntrada(Nota); }
    static bool getEntradaJaExiste(const QString& nrNota, const QString& dsStatus, int cdPessoa)
    {
        return TDAOEntrada::getEntradaJaExiste(nrNota, dsStatus, cdPessoa);
    }
    static bool salvarImpressaoConferencia(const TEntrada& Nota, int I) { return TDAOEntrada::salvarImpressaoConferencia(Nota, I); }
    static bool alterarCadastro(const TEntrada& Nota, int I) { return TDAOEntrada::alterarCadastro(Nota, I); }
    static bool inserirEstoque(const TEntrada& Nota, int I) { return TDAOEntrada::inserirEstoque(Nota, I); }
    static bool salvarFCI(const TEntrada& Nota, int I) { return TDAOEntrada::salvarFCI(Nota, I); }
    static bool salvarPedidoDeCompra(const TEntrada& Nota, int I) { return TDAOEntrada::salvarPedidoDeCompra(Nota, I); }
    static bool salvarPedidoDeCompra(const TEntrada& Nota) { return TDAOEntrada::salvarPedidoDeCompra(Nota); }
    static bool salvarCaixaSemFinanceiro(const TEntrada& Nota, int operador, const QString& turno)
    {
        return TDAOEntrada::salvarCaixaSemFinanceiro(Nota, operador, turno);
    }
    static bool salvarCredito(const TEntrada& Nota) { return TDAOEntrada::salvarCredito(Nota); }
    static bool salvarFinanceiro(const TEntrada& Nota, int operador, const QString& turno, const QDate& dtCaixa,
                                 const QString& conta)
    {
        return TDAOEntrada::salvarFinanceiro(Nota, operador, turno, dtCaixa, conta);
    }
    // Unlike the other store operations it returns nothing, so the caller has no bool to test.
    static void ligaReciboCredito(const TEntrada& Nota, int nrRecibo) { TDAOEntrada::ligaReciboCredito(Nota, nrRecibo); }
};
