#pragma once
#include "pessoas/Endereco.h"

#include <QString>
#include <optional>

// Data access of addresses (Endereco, EnderecoEntrega) and of the district and municipality codes.
class TDAOEndereco {
public:
    // The person's main address, texts as stored; always an address (empty when there is no row).
    static TEndereco GetEnderecoPrincipal(int cdPessoa);
    static std::optional<TEndereco> GetEnderecoEntrega(int cdPessoa);
    // The district's delivery fee; 0 when there is no row or no fee.
    static double GetTaxaEntrega(int cdBairro);
    // Codes by exact name; 0 when no row matches.
    static int GetCdBairro(const QString& dsBairro);
    static int GetCdMunicipio(const QString& dsCidade);
    static void AlteraEnderecoPrincipal(const TEndereco& Endereco);
    static void SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite);
};
