#pragma once
#include "platform/core/Currency.h"
#include "domain/pessoas/Cliente.h"
#include "domain/pessoas/Fator.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zv::db {
class Transacao;
}

// Data access of the customers (Pessoa with role "C" and its Cliente row): what the sale,
// pre-sale, slip, loyalty and search screens ask about a customer.
class TDAOCliente {
public:
    // The customer of the code (role "C"; only an active one when `somenteAtivo`), with its
    // loyalty factor; none when there is no such customer. No address is read here.
    static std::optional<TCliente> getCliente(int codigoCliente, bool somenteAtivo);
    // The active customer of lowest code whose name holds "consumidor" (any case or accents);
    // none when there is none.
    static std::optional<TCliente> GetClientePadrao();
    // Every customer, active or not, by name; only those with an open installment when asked.
    static QList<TCliente> getClientesBoleto(bool somenteClientesComParcelasAbertas);
    // The nickname: P_Fisica.dsNaturalidade of a natural person, P_Juridica.nmContato of a legal one.
    static QString getApelido(int cdCliente);
    // The main address as one text for documents (lines split by a carriage return alone).
    static QString getEndereco(int cdCliente);
    // "F", "J" or empty.
    static QString getTipoPessoa(int cdCliente);
    // The cash-discount percentage; 0 when there is none.
    static double getDescontoPercentual(int cdCliente);
    // The price factor of the cash discount: 1 - percentage / 100 (1 without a Cliente row).
    static double getPercentualDoPrecoComDescontoDecimal(int cdCliente);
    // The second discount kept in dsMotivo, two decimals (half away from zero); 0 when empty.
    // Throws when it is not a number.
    static zv::Currency getDescontoSelvane(int codigoCliente);
    // Whether the customer is restricted (dsRestricao "S" in any case); `motivo` gets the reason
    // then, and is emptied otherwise.
    static bool possuiRestricaoPrevenda(int codigoCliente, QString& motivo);
    // Whether the customer has overdue installments: sales-release procedure 2 with the server's
    // date minus the configured days of delay.
    static bool emAtraso(int cliente);
    // Whether the customer has returned cheques: sales-release procedure 4.
    static bool possuiChequeDevolvido(int cliente);
    // Whether the customer's type is a store-credit one (its name holds "crediário", any case or
    // accents). A code that is not a whole number is no customer's.
    static bool isCliente_Crediario(const QString& cdPessoa);
    // Enrols the customer in the loyalty factor from the day of `DataFidelizacao`.
    static void FidelizaCliente(const TCliente& cliente, const TFator& fator, const QDateTime& DataFidelizacao);
    static void DesvincularClienteFidelidade(const TCliente& cliente);
    // The customer's paid sales from `dtInicial`'s day to `dtFinal`'s day (both included), less
    // the items of products kept out of the loyalty scheme; never below 0.
    static zv::Currency GetValorLiquidoComprasCliente(const QDateTime& dtInicial, const QDateTime& dtFinal,
                                                      const TCliente& cliente);
    // Every customer linked to the price table loses the link (cdTabelaPreco NULL), in the
    // caller's open transaction.
    static void DesvinculaTabelaPreco(zv::db::Transacao& t, int cdTabelaPreco);
};
