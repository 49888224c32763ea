#pragma once
#include "aftersale/carga/CargaCaminhao.h"

#include <memory>

namespace zv::rel {
class Relatorio;
}

namespace zv::posvenda {

// "ROMANEIO - PRODUTOS": what is still to deliver by product (under a header per city when
// `porCidade`), with the ticked numbers (14 to a line), the listed count, the total weight, the
// observation and the signature lines.
std::unique_ptr<zv::rel::Relatorio> folhaProdutos(const QList<TLinhaCargaProduto>& linhas, const QStringList& numeros,
                                                  const QString& pesoTotal, const QString& observacao, bool porCidade);
// "ROMANEIO - CLIENTES": the instalments that travel, under a header per city, with their total and
// the crew's lines.
std::unique_ptr<zv::rel::Relatorio> folhaClientes(const QList<TLinhaCargaCliente>& linhas);

} // namespace zv::posvenda
