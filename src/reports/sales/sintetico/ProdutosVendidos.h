#pragma once
#include "platform/report/Dados.h"

#include <QString>

class TRelSaiSint;

namespace zv::relvendas {

// The lines of the sold-products file, one per report row: manufacturer's code, name and
// quantity, each followed by "|"; the quantity with a decimal comma, no thousands separator and
// no trailing zeros (12,5; 3).
QStringList linhasProdutosVendidos(const zv::rel::Dados& linhas);
// Writes them to `caminho` (created or emptied) in Windows-1252 with CR LF line ends; zv::Erro
// when the file cannot be written.
void gravaProdutosVendidos(const zv::rel::Dados& linhas, const QString& caminho);

} // namespace zv::relvendas

// Writes the rows of a filled synthetic report form to ProdutosVendidos.txt in the program's
// folder, then asks "Arquivo gerado com sucesso. Deseja abrir o arquivo gerado?" and opens the
// file with the desktop's program on Yes; any failure shows "Falha ao gerar o arquivo.".
// Answers whether the file was written.
bool GerarArquivoProdutosVendidos(TRelSaiSint& relatorio);
