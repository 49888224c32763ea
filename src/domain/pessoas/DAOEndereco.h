#pragma once
#include "domain/pessoas/Endereco.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Data access of addresses (Endereco, EnderecoEntrega) and of the district and municipality codes.
class TDAOEndereco {
public:
    // The person's main address, texts as stored; always an address (empty when there is no row).
    static TEndereco GetEnderecoPrincipal(int cdPessoa);
    // The person's delivery address (recipient's name and phone, district fee); none without a row.
    static std::optional<TEndereco> GetEnderecoEntrega(int cdPessoa);
    // The district's delivery fee; 0 when there is no row or no fee.
    static double GetTaxaEntrega(int cdBairro);
    // Codes by exact name; 0 when no row matches.
    static int GetCdBairro(const QString& dsBairro);
    static int GetCdMunicipio(const QString& dsCidade);
    // Writes the address's fields over the person's main address.
    static void AlteraEnderecoPrincipal(const TEndereco& Endereco);
    // Stores the person's one delivery address: the row is replaced when one exists, inserted
    // otherwise, whatever overWrite says (a second row would never be read). overWrite true keeps
    // the stored app order number and document (nrPedidoApp, CpfCnpj), which GetEnderecoEntrega
    // does not read; false writes them too, as a new address. Joins the caller's transaction.
    static void SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite);
    // Every delivery address of the person (its removal), inside the caller's transaction.
    static void ExcluiEnderecosEntrega(const QSqlDatabase& db, int cdPessoa);
};
