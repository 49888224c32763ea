#pragma once
#include "domain/comum/Dominio.h"
#include "domain/pessoas/DAOCliente.h"

// Rules of the customers: forward to TDAOCliente; the customer read adds the main address, and
// the credit limit, the wholesale check on another database and the loyalty points are the
// rules' own.
class TNEGCliente {
public:
    // The data-access read with the cleaned main address (TNEGEndereco::GetEnderecoPrincipal).
    static std::optional<TCliente> getCliente(int codigoCliente, bool somenteAtivo);
    static std::optional<TCliente> GetClientePadrao() { return TDAOCliente::GetClientePadrao(); }
    static QList<TCliente> getClientesBoleto(bool somenteClientesComParcelasAbertas)
    {
        return TDAOCliente::getClientesBoleto(somenteClientesComParcelasAbertas);
    }
    static QString getApelido(int cdCliente) { return TDAOCliente::getApelido(cdCliente); }
    static QString getEndereco(int cdCliente) { return TDAOCliente::getEndereco(cdCliente); }
    static QString getTipoPessoa(int cdCliente) { return TDAOCliente::getTipoPessoa(cdCliente); }
    static double getDescontoPercentual(int cdCliente) { return TDAOCliente::getDescontoPercentual(cdCliente); }
    static double getPercentualDoPrecoComDescontoDecimal(int cdCliente)
    {
        return TDAOCliente::getPercentualDoPrecoComDescontoDecimal(cdCliente);
    }
    static zv::Currency getDescontoSelvane(int codigoCliente) { return TDAOCliente::getDescontoSelvane(codigoCliente); }
    // The credit limit (Cliente.dsLimCredito); 0 when there is none.
    static zv::Currency getLimiteCredito(int cdCliente);
    static bool possuiRestricaoPrevenda(int codigoCliente, QString& motivo)
    {
        return TDAOCliente::possuiRestricaoPrevenda(codigoCliente, motivo);
    }
    // No financial restriction is kept: empties `restricao` and answers false for every customer.
    static bool possuiRestricaoFinanceira(int cliente, QString& restricao);
    static bool isCliente_Crediario(const QString& cdPessoa) { return TDAOCliente::isCliente_Crediario(cdPessoa); }
    // Whether the customer is a wholesale one on the database of `connectionString` (our own
    // "key=value;" string), read on a connection of its own that is closed afterwards.
    static bool clienteAtacado(const QString& connectionString, int cdCliente);
    static void FidelizaCliente(const TCliente& cliente, const TFator& fator, const QDateTime& DataFidelizacao)
    {
        zv::dominio::comMotivo(QString(), [&] { TDAOCliente::FidelizaCliente(cliente, fator, DataFidelizacao); });
    }
    static void DesvincularClienteFidelidade(const TCliente& cliente) { TDAOCliente::DesvincularClienteFidelidade(cliente); }
    // Enrolled: an enrolment date and a factor.
    static bool isClienteFidelizado(const TCliente& cliente);
    static zv::Currency GetValorLiquidoComprasCliente(const QDateTime& dtInicial, const QDateTime& dtFinal,
                                                      const TCliente& cliente)
    {
        return TDAOCliente::GetValorLiquidoComprasCliente(dtInicial, dtFinal, cliente);
    }
    // The customer's points: net purchases from the points window's start
    // (TNEGUsoPontos::GetUltimaDataDeUsoDePontos) to yesterday by the server's clock, times the
    // factor's vlFator, rounded to a whole number half away from zero. 0 without a customer
    // (nullptr) or for one that is not enrolled. Defined in fidelidade/PontosCliente.cpp, beside
    // the point uses the window is read from (a folder above this one).
    static int GetTotalPontosClienteFidelidade(const TCliente* cliente);
};
